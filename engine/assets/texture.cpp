/*
 * Reads, decodes and only then copies the result into the texture, so a failed read or decode
 * returns its message and leaves the earlier size, pixels and name in place.
 */
#include "engine/assets/texture.h"

#include "engine/assets/asset_file.h"
#include "engine/net/texture_decoder.h"

namespace engine {

std::string Texture2D::LoadFiles(const std::filesystem::path& root) {
  std::string bytes;
  if (std::string problem = ReadAssetFile(root, file, kMaxFileBytes, bytes); !problem.empty())
    return problem;
  DecodedTexture decoded = DecodeTexture(bytes, kMaxPixels);
  if (!decoded.texture) return "\"" + file + "\": " + decoded.error;
  width_ = decoded.texture->width();
  height_ = decoded.texture->height();
  rgba_ = decoded.texture->pixels();
  name_ = file;
  return {};
}

}  // namespace engine
