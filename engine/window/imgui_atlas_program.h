// Draws the sprite atlas in the same ImGui draw calls as text and shapes: ImGui's OpenGL
// backend draws the widgets with a program of ours that reads glyph coverage from the font
// texture's channel pages (u from 2 on) and colour everywhere else, in one texture tap.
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

 private:
  static void Use(const ImDrawList* list, const ImDrawCmd* cmd);
  static void Finish(const ImDrawList* list, const ImDrawCmd* cmd);
  // Links the program with the attribute places of the backend's own, whose vertex layout the
  // backend has already set up.
  void Build(unsigned backendProgram);

  const SpriteTextures& sprites_;
  unsigned program_ = 0, backend_ = 0;
  bool failed_ = false;
  int projection_ = -1, texture_ = -1, glyphScale_ = -1;
};

}  // namespace engine
