// OpenGL textures of the widget sprites, for ImGui's draw lists: icon-sized sprites share one
// atlas texture, beside the glyph pages in ImGui's font texture, larger ones have a texture each.
#pragma once

#include <imgui/imgui.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/ui/sprite.h"

namespace engine {

// Where a sprite's pixels are: a texture and the corners of the sprite in it.
struct SpriteImage {
  ImTextureID texture = nullptr;
  ImVec2 uv0{0, 0}, uv1{1, 1};
};

// Uploads each sprite once per version; a sprite's place lives until the sprite is gone.
// Needs the GL context current in every call, the destructor included.
class SpriteTextures {
 public:
  // Sprites up to this size (pixels, each side) go in the atlas. Each switch of texture in a
  // frame costs a software rasteriser a copy of its draw state (tens of kilobytes), and the
  // city's labels alternate icons with text.
  static constexpr int kCell = 64;
  // Around each sprite, its edge pixels repeat this far, so filtering sees what a texture of
  // its own would clamp to.
  static constexpr int kPad = 8;

  SpriteTextures() = default;
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  SpriteImage Get(const SpritePtr& sprite);
  // A sprite up to kLargestInAtlas on each side, always in the atlas (a block of 2 x 2 cells
  // when larger than one), for baked shapes that must share the text's draw calls. A null
  // texture when the atlas has no room: it never grows for these, they leave kReservedCells
  // free for Get's sprites, and they give their cells up before it grows for those.
  static constexpr int kLargestInAtlas = 2 * (kCell + 2 * kPad) - 2 * kPad;
  static constexpr int kReservedCells = 8;
  SpriteImage GetInAtlas(const SpritePtr& sprite);
  // With an ImGui context whose font texture holds the glyph pages (MakeGlyphPageTexture), the
  // atlas is that texture, the pages kept on its left: atlas sprites and text then share one
  // texture and ImGui's draw calls. Without one (tests), the atlas is a texture of its own.
  unsigned atlas() const { return atlas_; }
  // The glyph pages' share of the atlas each way; 1 before the atlas is made.
  ImVec2 glyphScale() const;
  // Frees the places of sprites that no longer exist; once a frame is enough.
  void DropExpired();

 private:
  struct Entry {
    std::weak_ptr<Sprite> sprite;  // tells a freed sprite from a new one at the same address
    unsigned texture = 0;          // its own texture; 0 for a sprite in the atlas
    int cell = -1;                 // its cell in the atlas (the top-left one of its block)
    int span = 1;                  // cells of its block on each side
    bool yields = false;           // placed by GetInAtlas: its cells go before the atlas grows
    std::uint64_t version = 0;
  };
  static constexpr int kCellSpan = kCell + 2 * kPad;  // pixels

  static void UploadOwn(const Sprite& sprite, Entry& entry);
  void UploadToAtlas(const Sprite& sprite, int cell, int span);
  // A free cell, growing the atlas (and uploading its sprites again) when it is full.
  int TakeCell();
  // The top-left cell of a free block of span x span cells, or -1; it stays free.
  int FreeBlock(int span) const;
  void MarkBlock(int cell, int span, bool used);
  void Release(Entry& entry);  // its texture or block
  bool FreeYieldingBlocks();   // whether there were any
  SpriteImage AtlasImage(const Sprite& sprite, int cell) const;
  // The first atlas: ImGui's font texture when there is one, its pages kept.
  void MakeAtlas();
  // New storage for cellsPerSide_, the glyph pages copied over.
  void SizeAtlas();

  std::unordered_map<const Sprite*, Entry> entries_;
  unsigned atlas_ = 0;
  bool ownAtlas_ = true;                  // false: ImGui's font texture, which its backend frees
  int glyphWidth_ = 0, glyphHeight_ = 0;  // of the glyph pages left of the cells
  int width_ = 0, height_ = 0;            // of the atlas
  int cellsPerSide_ = 0;
  std::vector<bool> cellUsed_;
};

}  // namespace engine
