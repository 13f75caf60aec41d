#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace render {

// Writes 8-bit RGB rows, top row first, as a PNG file. False when it cannot be written.
bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<uint8_t>& rgb);

}  // namespace render
