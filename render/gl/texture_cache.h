#pragma once

#include <unordered_map>

#include "engine/assets/texture.h"
#include "engine/core/object.h"

namespace render {

// GPU copies of the pictures the scene and the widgets show, made on first use and let go once
// their picture is gone. Pictures do not change after they are made, so a copy is never
// refreshed. Needs a current GL context.
class TextureCache {
 public:
  TextureCache() = default;
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // The GL texture name of the picture; 0 for an empty one.
  unsigned int Get(const engine::Texture2D& texture);
  // Lets go of the copies of pictures that no longer exist.
  void Sweep();

 private:
  struct Entry {
    engine::Ref<const engine::Texture2D> source;
    unsigned int name = 0;
  };
  std::unordered_map<const engine::Texture2D*, Entry> entries_;
};

}  // namespace render
