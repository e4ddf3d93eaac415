// OpenGL textures of the widget sprites, for ImGui's draw lists.
#pragma once

#include <imgui/imgui.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/ui/sprite.h"

namespace engine {

// Uploads each sprite once per version; a texture lives until its sprite is gone. Needs the
// GL context current in every call, the destructor included.
class SpriteTextures {
 public:
  SpriteTextures() = default;
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  ImTextureID Get(const SpritePtr& sprite);
  // Deletes the textures of sprites that no longer exist; once a frame is enough.
  void DropExpired();

 private:
  struct Entry {
    std::weak_ptr<Sprite> sprite;  // tells a freed sprite from a new one at the same address
    unsigned texture = 0;
    std::uint64_t version = 0;
  };
  static void Upload(const Sprite& sprite, Entry& entry);

  std::unordered_map<const Sprite*, Entry> entries_;
};

}  // namespace engine
