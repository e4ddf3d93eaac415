// SDL window and GL context set-up, the event pump and the frame: 3D scene, widgets, swap.
#include "engine/window/window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui/backends/imgui_impl_opengl3.h>
#include <imgui/backends/imgui_impl_sdl.h>
#include <imgui/imgui.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/platform/log.h"
#include "engine/render/render_state.h"
#include "engine/window/gl_flush_pacer.h"
#include "engine/window/gl_renderer.h"
#include "engine/window/gl_scene_worker.h"
#include "engine/window/imgui_fonts.h"
#include "engine/window/screenshot.h"
#include "engine/window/sdl_input.h"
#include "engine/window/widget_draw_pieces.h"
#include "engine/window/widget_drawer.h"

namespace engine {

namespace {

// The widgets reach the rasteriser in pieces of this many triangles, one at most waiting: the
// wide view's labels are some 66 000 triangles, which binned all at once held 17 MB.
constexpr std::size_t kWidgetTrianglesPerFlush = 8192;
constexpr std::size_t kWidgetFlushesInFlight = 1;

void FlushWidgets(const ImDrawList*, const ImDrawCmd* command) {
  static_cast<GlFlushPacer*>(command->UserCallbackData)->Flush();
}

[[noreturn]] void Fail(const std::string& what) {
  const std::string message = what + ": " + SDL_GetError();
  log::Error(message);
  throw std::runtime_error(message);
}

PointerSpace CurrentPointerSpace(SDL_Window* window) {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0) return {};
  return {Vec2(float(ww), float(wh)), Vec2(float(dw), float(dh))};
}

}  // namespace

Window::Window(Engine& engine, WindowOptions options)
    : engine_(engine), options_(std::move(options)) {
  try {
    Open();
  } catch (...) {
    Close();
    throw;
  }
}

void Window::Open() {
  // A finger drives the pointer (synthesised mouse events); the mouse makes no fingers.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("Cannot start SDL video");
  videoStarted_ = true;

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Depth lives in the renderer's own target; the window only gets the finished picture (a
  // software rasteriser would keep an unused depth buffer the window's size in our memory).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  // The renderer resolves its own multisampled target into this framebuffer.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options_.width, options_.height, flags);
  if (!window_) Fail("Cannot open the window");
  glContext_ = SDL_GL_CreateContext(window_);
  if (!glContext_) Fail("Cannot create an OpenGL 3.3 core context");
  SDL_GL_MakeCurrent(window_, glContext_);
  SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0);

  // A second thread sets up half the scene's triangles on machines with more than two cores
  // (the rasteriser's own threads want the others).
  renderer_ = std::make_unique<GlRenderer>(
      std::thread::hardware_concurrency() > 2 ? GlSceneWorker::Start(window_) : nullptr);

  IMGUI_CHECKVERSION();
  imgui_ = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // ImGui keeps no files: our widgets have no ImGui windows
  io.LogFilename = nullptr;
  // Ui does all hit testing; ImGui only draws.
  io.ConfigFlags |= ImGuiConfigFlags_NoMouse | ImGuiConfigFlags_NoMouseCursorChange;
  imguiSdl_ = ImGui_ImplSDL2_InitForOpenGL(window_, glContext_);
  if (!imguiSdl_) Fail("Cannot start ImGui's SDL2 backend");
  const WidgetFonts fonts = LoadWidgetFonts(io);
  imguiGl_ = ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!imguiGl_ || !ImGui_ImplOpenGL3_CreateDeviceObjects())
    Fail("Cannot start ImGui's OpenGL3 backend");
  MakeGlyphPageTexture(io);
  // The glyphs live on in the texture and the fonts' tables: the atlas pixels (8 MB) and the
  // font files need not stay in memory.
  io.Fonts->ClearTexData();
  io.Fonts->ClearInputData();
  drawer_ = std::make_unique<WidgetDrawer>(fonts);
  widgetFlushes_ = std::make_unique<GlFlushPacer>(kWidgetFlushesInFlight);

  SyncDisplaySize();
  engine_.display().graphicsVersion = renderer_->version();
}

Window::~Window() { Close(); }

void Window::Close() {
  if (glContext_) SDL_GL_MakeCurrent(window_, glContext_);
  drawer_.reset();  // its sprite textures need the context
  widgetFlushes_.reset();  // and the fences
  if (imguiGl_) ImGui_ImplOpenGL3_Shutdown();
  if (imguiSdl_) ImGui_ImplSDL2_Shutdown();
  imguiGl_ = imguiSdl_ = false;
  if (imgui_) ImGui::DestroyContext(imgui_);
  imgui_ = nullptr;
  renderer_.reset();
  if (glContext_) SDL_GL_DeleteContext(glContext_);
  glContext_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

std::string Window::graphicsVersion() const { return renderer_->version(); }

bool Window::PumpEvents() {
  ApplyResolutionRequest();
  bool open = true;
  PointerSpace space = CurrentPointerSpace(window_);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(event, open);
        space = CurrentPointerSpace(window_);
        break;
      case SDL_APP_WILLENTERBACKGROUND:  // phones: the app goes behind another one
        focused_ = false;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        focused_ = true;
        break;
      default:
        FeedInputEvent(event, space, engine_.input());
        break;
    }
  }
  SyncDisplaySize();
  engine_.audio().SetMuted(!focused_);
  return open;
}

void Window::HandleWindowEvent(const SDL_Event& event, bool& open) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      SyncDisplaySize();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      open = false;
      break;
    default:
      break;
  }
}

void Window::ApplyResolutionRequest() {
  Display& display = engine_.display();
  if (display.playerFullscreenChanged) {
    display.playerFullscreenChanged = false;
    if (SDL_SetWindowFullscreen(window_,
                                display.playerFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
      log::Warn("Cannot switch fullscreen {}: {}", display.playerFullscreen ? "on" : "off",
                SDL_GetError());
    SyncDisplaySize();
  }
  if (!display.resolutionRequested) return;
  display.resolutionRequested = false;
  const bool fullscreen =
      (display.fullscreen && options_.allowFullscreen) || display.playerFullscreen;
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!fullscreen && display.width > 0 && display.height > 0) {
    // The request is in pixels; SDL sizes windows in points (fewer on high-DPI screens).
    const PointerSpace space = CurrentPointerSpace(window_);
    const Vec2 perPoint = space.drawableSize / space.windowSize;
    SDL_SetWindowSize(window_, int(std::lround(float(display.width) / perPoint.x)),
                      int(std::lround(float(display.height) / perPoint.y)));
  }
  SyncDisplaySize();
}

void Window::SyncDisplaySize() {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  if (width <= 0 || height <= 0) return;  // minimised: keep the last real size
  engine_.display().width = width;
  engine_.display().height = height;
}

void Window::Render() {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  if (width <= 0 || height <= 0) return;  // minimised; screenshot requests wait
  const auto start = std::chrono::steady_clock::now();
  RenderState& state = engine_.render();
  // Everything up to the swap is CPU work, done while the rasteriser still finishes the frame
  // before; the swap waits for that frame and shows it.
  renderer_->Prepare(state, engine_.display(), width, height);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // ImGui draws in drawable pixels, like our rects, on high-DPI screens too.
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(float(width), float(height));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  ImGui::NewFrame();
  drawer_->Draw(engine_.ui(), width, height);
  ImGui::Render();
  if (framePending_) SDL_GL_SwapWindow(window_);

  renderer_->Draw();
  ImDrawData& widgets = *ImGui::GetDrawData();
  CutIntoPieces(widgets, kWidgetTrianglesPerFlush, FlushWidgets, widgetFlushes_.get());
  ImGui_ImplOpenGL3_RenderDrawData(&widgets);
  WriteScreenshots(width, height);
  glFlush();  // the rasteriser starts on the last piece now, not at the next swap
  framePending_ = true;
  if (state.adaptiveQuality) {
    const int rate = engine_.display().targetFrameRate > 0 ? engine_.display().targetFrameRate : 60;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const AdaptiveRenderQuality::Level level = quality_.Update(seconds, 1.0 / rate);
    state.renderScale = level.renderScale;
    state.antialiasing = level.antialiasing;
  }
}

void Window::WriteScreenshots(int width, int height) {
  auto& requests = engine_.render().screenshotRequests;
  for (const auto& file : requests) WriteFramebufferPng(file, width, height);
  requests.clear();
}

}  // namespace engine
