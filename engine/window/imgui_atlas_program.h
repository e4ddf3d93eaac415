// Draws the sprite atlas in the same ImGui draw calls as text and shapes: ImGui's OpenGL
// backend draws the widgets with a program of ours that reads u from 2 on from the atlas.
#pragma once

#include <imgui/imgui.h>

namespace engine {

class SpriteTextures;

class AtlasProgram {
 public:
  explicit AtlasProgram(const SpriteTextures& sprites) : sprites_(sprites) {}
  ~AtlasProgram();
  AtlasProgram(const AtlasProgram&) = delete;
  AtlasProgram& operator=(const AtlasProgram&) = delete;

  // Around what is drawn between them on `draw`: callbacks that switch the program and the
  // atlas on, and off again.
  void Begin(ImDrawList& draw);
  void End(ImDrawList& draw);
  // Whether it is built and working: until then the atlas keeps its own draw calls.
  bool usable() const { return program_ != 0; }

 private:
  static void Use(const ImDrawList* list, const ImDrawCmd* cmd);
  static void Finish(const ImDrawList* list, const ImDrawCmd* cmd);
  // Links the program with the attribute places of the backend's own, whose vertex layout the
  // backend has already set up.
  void Build(unsigned backendProgram);

  const SpriteTextures& sprites_;
  unsigned program_ = 0, backend_ = 0;
  bool failed_ = false;
  int projection_ = -1, font_ = -1, atlas_ = -1;
};

}  // namespace engine
