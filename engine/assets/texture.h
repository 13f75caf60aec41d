/*
 * Holds a picture's size, bytes and name, given together at construction and offered through
 * read-only accessors; a default-made texture is 0 by 0 with no pixels.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// A picture in memory: 8-bit RGBA rows, top row first.
class Texture2D final : public Object {
 public:
  static constexpr const char* kTypeName = "Texture2D";

  Texture2D() = default;
  // rgba must hold width * height * 4 bytes, 24 for a 3 by 2 picture; the values are stored as
  // given.
  Texture2D(int width, int height, std::vector<uint8_t> rgba, std::string name = {})
      : width_(width), height_(height), rgba_(std::move(rgba)), name_(std::move(name)) {}

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return rgba_; }
  const std::string& name() const { return name_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> rgba_;
  std::string name_;
};

}  // namespace engine
