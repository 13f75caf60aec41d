/*
 * Turns picture bytes into a texture through stb_image, compiled into this file. The checks run
 * from cheap to costly: byte count, header, pixel count, then the full decode. A failure returns a
 * null texture with a message, a success an empty message.
 */
#include "engine/net/texture_decoder.h"

#include <climits>
#include <cstdlib>
#include <vector>

// The decoder's functions stay private to this file, so no other part of the program can clash
// with them.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// Caps each side, so RGBA data takes at most 16384 * 16384 * 4 = 1073741824 bytes, which still
// fits an int.
#define STBI_MAX_DIMENSIONS 16384
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

DecodedTexture DecodeTexture(std::string_view bytes, int64_t maxPixels) {
  if (bytes.empty()) return {nullptr, "Cannot decode the picture: the reply is empty"};
  // stb_image takes the length as an int, so a longer input would be cut by the cast below.
  if (bytes.size() > static_cast<size_t>(INT_MAX))
    return {nullptr, "Cannot decode the picture: the reply is too long"};
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());

  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels))
    return {nullptr, std::string("Cannot decode the picture: ") + stbi_failure_reason()};
  // Widened before multiplying so that the product is 64-bit. Exactly maxPixels still passes.
  if (static_cast<int64_t>(width) * height > maxPixels)
    return {nullptr, "Cannot decode the picture: " + std::to_string(width) + "x" +
                         std::to_string(height) + " is larger than allowed"};

  // The final 4 forces RGBA output whatever the file holds, which the size computed below relies
  // on.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (!pixels) return {nullptr, std::string("Cannot decode the picture: ") + stbi_failure_reason()};
  std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return {std::make_shared<Texture2D>(width, height, std::move(rgba)), {}};
}

}  // namespace engine
