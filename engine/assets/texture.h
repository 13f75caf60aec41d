#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace engine {

// A picture in memory: 8-bit RGBA rows, top row first. Declared in the assets manifest it is read
// from a PNG file below the asset folder ({"type": "Texture2D", "name": "IconCoin",
// "file": "pictures/icon_coin.png"}).
class Texture2D final : public Object {
  SB_RECORD();

 public:
  static constexpr const char* kTypeName = "Texture2D";
  // Larger files and pictures are refused before they are decoded.
  static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
  static constexpr int64_t kMaxPixels = 4096 * 4096;

  Texture2D() = default;
  // rgba must hold width * height * 4 bytes, 24 for a 3 by 2 picture; the values are stored as
  // given.
  Texture2D(int width, int height, std::vector<uint8_t> rgba, std::string name = {})
      : width_(width), height_(height), rgba_(std::move(rgba)), name_(std::move(name)) {}

  // The picture's file, relative to the asset folder.
  SB_FIELD(std::string, file);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return rgba_; }
  const std::string& name() const { return name_; }

  // Reads `file`; returns the problem, or an empty string once the pixels are in.
  std::string LoadFiles(const std::filesystem::path& root);
  // Lets the pixels go and keeps the size, where nothing will draw the picture (a run without a
  // window).
  void ReleasePixels() { std::vector<uint8_t>().swap(rgba_); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> rgba_;
  std::string name_;
};

}  // namespace engine
