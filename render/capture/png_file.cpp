/*
 * Checks a picture's size against its buffer and passes it to stb_image_write, whose
 * implementation is compiled in here.
 */
#include "render/capture/png_file.h"

// The writer's functions stay private to this file.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace render {

bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<uint8_t>& rgb) {
  // Three bytes per pixel: 1280 by 720 needs 2764800. A shorter buffer is refused, since the
  // writer would read past its end.
  if (width <= 0 || height <= 0 ||
      rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
    return false;
  // The last argument is the bytes from one row to the next; rows are packed without padding.
  return stbi_write_png(path.string().c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

}  // namespace render
