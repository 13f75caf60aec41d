#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/texture.h"

namespace engine {

struct DecodedTexture {
  std::shared_ptr<Texture2D> texture;  // null when the bytes are not a picture
  std::string error;
};

// Decodes a PNG or JPEG held in memory into RGBA rows, top row first. Pictures of more than
// `maxPixels` pixels are refused before any pixel memory is taken. Safe on any thread.
DecodedTexture DecodeTexture(std::string_view bytes, int64_t maxPixels);

}  // namespace engine
