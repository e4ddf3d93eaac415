// Sprite pixels -> RGBA8 textures, uploaded again only when a sprite changes; small
// sprites in cells of one atlas.
#include "engine/window/imgui_sprite_textures.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// Restores the 2D texture binding when it goes out of scope.
class TextureBinding {
 public:
  explicit TextureBinding(GLuint texture) {
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous_);
    glBindTexture(GL_TEXTURE_2D, texture);
  }
  ~TextureBinding() { glBindTexture(GL_TEXTURE_2D, GLuint(previous_)); }

 private:
  GLint previous_ = 0;
};

// Bilinear without mip levels: a software rasteriser pays for trilinear's second tap and level
// choice in every widget pixel, and widgets are drawn at most 1.75x smaller than their pixels
// (the need icons at 1280 x 720), where bilinear still reads every texel; only the top bar's
// few icons shrink more (64 px to 28), and at that size they look no different.
void SetFiltering() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

ImTextureID ToImTexture(GLuint texture) {
  return reinterpret_cast<ImTextureID>(std::intptr_t(texture));
}

}  // namespace

SpriteTextures::~SpriteTextures() {
  for (auto& [sprite, entry] : entries_)
    if (entry.texture) glDeleteTextures(1, &entry.texture);
  if (atlas_ && ownAtlas_) glDeleteTextures(1, &atlas_);
}

ImVec2 SpriteTextures::glyphScale() const {
  if (width_ == 0) return {1, 1};
  return {float(glyphWidth_) / float(width_), float(glyphHeight_) / float(height_)};
}

void SpriteTextures::MakeAtlas() {
  const ImTextureID font = ImGui::GetCurrentContext() ? ImGui::GetIO().Fonts->TexID : nullptr;
  if (font) {
    atlas_ = GLuint(reinterpret_cast<std::intptr_t>(font));
    ownAtlas_ = false;
    const TextureBinding binding(atlas_);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &glyphWidth_);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &glyphHeight_);
  } else {
    glGenTextures(1, &atlas_);
  }
}

void SpriteTextures::SizeAtlas() {
  std::vector<std::uint32_t> glyphs(std::size_t(glyphWidth_) * std::size_t(glyphHeight_));
  if (!glyphs.empty()) {
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTextureSubImage(atlas_, 0, 0, 0, 0, glyphWidth_, glyphHeight_, 1, GL_RGBA,
                         GL_UNSIGNED_BYTE, GLsizei(glyphs.size() * 4), glyphs.data());
  }
  const int side = cellsPerSide_ * kCellSpan;
  width_ = glyphWidth_ + side;
  height_ = std::max(glyphHeight_, side);
  const TextureBinding binding(atlas_);
  SetFiltering();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  if (!glyphs.empty())
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, glyphWidth_, glyphHeight_, GL_RGBA, GL_UNSIGNED_BYTE,
                    glyphs.data());
}

SpriteImage SpriteTextures::Get(const SpritePtr& sprite) {
  Entry& entry = entries_[sprite.get()];
  if (entry.sprite.expired()) {  // first use, or a new sprite where a freed one lived
    Release(entry);
    entry = Entry{sprite};
  }
  const bool small = sprite->width() > 0 && sprite->height() > 0 && sprite->width() <= kCell &&
                     sprite->height() <= kCell;
  if (entry.version != sprite->version()) {
    if (small) {
      if (entry.texture) glDeleteTextures(1, &entry.texture);  // it shrank into a cell
      entry.texture = 0;
      if (entry.cell < 0) entry.cell = TakeCell();
      UploadToAtlas(*sprite, entry.cell, entry.span);
    } else {
      if (entry.cell >= 0) MarkBlock(entry.cell, entry.span, false);  // it outgrew its cell
      entry.cell = -1;
      UploadOwn(*sprite, entry);
    }
    entry.version = sprite->version();
  }
  if (entry.texture) return {ToImTexture(entry.texture)};
  return AtlasImage(*sprite, entry.cell);
}

SpriteImage SpriteTextures::GetInAtlas(const SpritePtr& sprite) {
  const int side = std::max(sprite->width(), sprite->height());
  if (side > kLargestInAtlas || cellsPerSide_ == 0) return {};
  Entry& entry = entries_[sprite.get()];
  if (entry.sprite.expired()) {
    Release(entry);
    entry = Entry{sprite};
  }
  if (entry.cell < 0) {
    const int span = side <= kCell ? 1 : 2;
    const auto free = std::count(cellUsed_.begin(), cellUsed_.end(), false);
    const int cell = free >= span * span + kReservedCells ? FreeBlock(span) : -1;
    if (cell < 0) {
      entries_.erase(sprite.get());
      return {};
    }
    MarkBlock(cell, span, true);
    entry.cell = cell;
    entry.span = span;
    entry.version = 0;
    entry.yields = true;
  }
  if (entry.version != sprite->version()) {
    UploadToAtlas(*sprite, entry.cell, entry.span);
    entry.version = sprite->version();
  }
  return AtlasImage(*sprite, entry.cell);
}

void SpriteTextures::Release(Entry& entry) {
  if (entry.texture) glDeleteTextures(1, &entry.texture);
  entry.texture = 0;
  if (entry.cell >= 0) MarkBlock(entry.cell, entry.span, false);
  entry.cell = -1;
}

void SpriteTextures::DropExpired() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.sprite.expired()) {
      Release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void SpriteTextures::UploadOwn(const Sprite& sprite, Entry& entry) {
  if (!entry.texture) glGenTextures(1, &entry.texture);
  const TextureBinding binding(entry.texture);
  SetFiltering();
  // Each pixel packs R in its low byte, so on a little-endian machine the bytes run R, G, B, A;
  // row 0 is the top, which is where ImGui's v = 0 lies.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite.width(), sprite.height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, sprite.pixels().data());
}

void SpriteTextures::UploadToAtlas(const Sprite& sprite, int cell, int span) {
  // The block's pixels: the sprite at kPad from the corner, each pixel around it a copy of the
  // sprite's nearest one (as clamping to its edge would give).
  const int extent = span * kCellSpan;
  std::vector<std::uint32_t> pixels(std::size_t(extent * extent));
  const int w = sprite.width(), h = sprite.height();
  for (int y = 0; y < extent; ++y) {
    const int sy = std::clamp(y - kPad, 0, h - 1);
    for (int x = 0; x < extent; ++x) {
      const int sx = std::clamp(x - kPad, 0, w - 1);
      pixels[std::size_t(y * extent + x)] = sprite.pixels()[std::size_t(sy * w + sx)];
    }
  }
  const TextureBinding binding(atlas_);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, glyphWidth_ + cell % cellsPerSide_ * kCellSpan,
                  cell / cellsPerSide_ * kCellSpan, extent, extent, GL_RGBA, GL_UNSIGNED_BYTE,
                  pixels.data());
}

int SpriteTextures::TakeCell() {
  int cell = FreeBlock(1);
  if (cell < 0 && FreeYieldingBlocks()) cell = FreeBlock(1);
  if (cell < 0) {
    // Full (or not made yet): a new atlas twice as wide, with every sprite in it again, the
    // blocks first so they find their aligned places.
    if (!atlas_) MakeAtlas();
    // Beside the glyph pages the first atlas starts larger: each growth holds the pages and
    // the old atlas twice for a moment, a peak of resident memory.
    cellsPerSide_ = std::max(glyphWidth_ > 0 ? 8 : 4, cellsPerSide_ * 2);
    SizeAtlas();
    cellUsed_.assign(std::size_t(cellsPerSide_ * cellsPerSide_), false);
    for (int span : {2, 1}) {
      for (auto& [key, entry] : entries_) {
        if (entry.cell < 0 || entry.span != span) continue;
        entry.cell = -1;
        if (const SpritePtr sprite = entry.sprite.lock()) {
          entry.cell = FreeBlock(span);
          MarkBlock(entry.cell, span, true);
          UploadToAtlas(*sprite, entry.cell, span);
        }
      }
    }
    cell = FreeBlock(1);
  }
  MarkBlock(cell, 1, true);
  return cell;
}

bool SpriteTextures::FreeYieldingBlocks() {
  bool any = false;
  for (auto& [key, entry] : entries_) {
    if (!entry.yields || entry.cell < 0) continue;
    Release(entry);
    entry.version = 0;
    any = true;
  }
  return any;
}

int SpriteTextures::FreeBlock(int span) const {
  for (int y = 0; y + span <= cellsPerSide_; y += span)
    for (int x = 0; x + span <= cellsPerSide_; x += span) {
      bool free = true;
      for (int dy = 0; dy < span && free; ++dy)
        for (int dx = 0; dx < span && free; ++dx)
          free = !cellUsed_[std::size_t((y + dy) * cellsPerSide_ + x + dx)];
      if (free) return y * cellsPerSide_ + x;
    }
  return -1;
}

void SpriteTextures::MarkBlock(int cell, int span, bool used) {
  for (int dy = 0; dy < span; ++dy)
    for (int dx = 0; dx < span; ++dx) cellUsed_[std::size_t(cell + dy * cellsPerSide_ + dx)] = used;
}

SpriteImage SpriteTextures::AtlasImage(const Sprite& sprite, int cell) const {
  const float w = float(width_), h = float(height_);
  const float x = float(glyphWidth_ + cell % cellsPerSide_ * kCellSpan + kPad);
  const float y = float(cell / cellsPerSide_ * kCellSpan + kPad);
  return {ToImTexture(atlas_), ImVec2(x / w, y / h),
          ImVec2((x + float(sprite.width())) / w, (y + float(sprite.height())) / h)};
}

}  // namespace engine
