#pragma once

#include <filesystem>
#include <string>

#include "render/audio/sound.h"

namespace render {

// Reads a RIFF WAVE file of 16-bit or 32-bit float PCM samples. An empty sound, with `error`
// saying why, when the file cannot be read or is of another kind.
Sound ReadWav(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace render
