// The game window: SDL2 with an OpenGL 3.3 core context, the 3D renderer and the widgets.
#pragma once

#include <memory>
#include <string>

#include "engine/render/adaptive_render_quality.h"

struct SDL_Window;
union SDL_Event;
struct ImGuiContext;

namespace engine {

class Engine;
class GlFlushPacer;
class GlRenderer;
class WidgetDrawer;

struct WindowOptions {
  std::string title = "Pomerin";
  int width = 1280;  // pixels of the first window, until the game asks for another size
  int height = 720;
  bool resizable = true;
  bool vsync = false;
  // Whether the game's fullscreen requests are honoured; off keeps tests and Xvfb windowed.
  // The player's choice (Display::ChooseFullscreen) is honoured either way.
  bool allowFullscreen = false;
};

// Owns the window, the GL context, ImGui and the renderer for its whole life; construct it
// once, after the Engine, and destroy it before the Engine. Throws std::runtime_error when no
// window or GL 3.3 context can be made.
class Window {
 public:
  Window(Engine& engine, WindowOptions options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Applies the player's fullscreen choice and the game's resolution request, feeds this frame's pointer, touch, wheel and
  // Escape events into engine.input(), keeps engine.display() at the drawable size (pixels)
  // and tracks focus (the sound is muted while the window has none). False once the window was
  // closed.
  bool PumpEvents();
  // Shows the frame drawn by the call before, then draws this one (the 3D scene, then the
  // widgets) and writes the requested screenshots of it (with the widgets on them). The
  // frame's CPU work is done before the swap, while the rasteriser finishes the one shown.
  // With render().adaptiveQuality, the time it took sets how finely the next frame's scene is
  // drawn.
  void Render();

  // Input focus; true until the window loses it (a window never focused counts as focused).
  bool focused() const { return focused_; }
  std::string graphicsVersion() const;

 private:
  void Open();  // the constructor's work; Close undoes whatever part of it was done
  void HandleWindowEvent(const SDL_Event& event, bool& open);
  void ApplyResolutionRequest();
  void SyncDisplaySize();
  void WriteScreenshots(int width, int height);
  void Close();

  Engine& engine_;
  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  void* glContext_ = nullptr;  // SDL_GLContext
  bool videoStarted_ = false;
  ImGuiContext* imgui_ = nullptr;
  bool imguiSdl_ = false;
  bool imguiGl_ = false;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<WidgetDrawer> drawer_;
  std::unique_ptr<GlFlushPacer> widgetFlushes_;
  bool focused_ = true;
  bool framePending_ = false;  // drawn, not yet shown: the next Render swaps it in
  AdaptiveRenderQuality quality_;
};

}  // namespace engine
