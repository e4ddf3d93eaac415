// Sprite pixels -> mipmapped RGBA8 textures, uploaded again only when a sprite changes.
#include "engine/window/imgui_sprite_textures.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace engine {

SpriteTextures::~SpriteTextures() {
  for (auto& [sprite, entry] : entries_) glDeleteTextures(1, &entry.texture);
}

ImTextureID SpriteTextures::Get(const SpritePtr& sprite) {
  Entry& entry = entries_[sprite.get()];
  if (entry.sprite.expired()) {  // first use, or a new sprite where a freed one lived
    entry.sprite = sprite;
    entry.version = 0;
  }
  if (entry.version != sprite->version()) Upload(*sprite, entry);
  return reinterpret_cast<ImTextureID>(std::intptr_t(entry.texture));
}

void SpriteTextures::DropExpired() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.sprite.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void SpriteTextures::Upload(const Sprite& sprite, Entry& entry) {
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  if (!entry.texture) glGenTextures(1, &entry.texture);
  glBindTexture(GL_TEXTURE_2D, entry.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Each pixel packs R in its low byte, so on a little-endian machine the bytes run R, G, B, A;
  // row 0 is the top, which is where ImGui's v = 0 lies.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite.width(), sprite.height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, sprite.pixels().data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, GLuint(previous));
  entry.version = sprite.version();
}

}  // namespace engine
