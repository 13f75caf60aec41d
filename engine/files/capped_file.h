#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Reads a whole file the game was given, but never more than `maxBytes` of it: a damaged or
// hostile file (or a device such as /dev/zero) cannot exhaust memory. Empty, with `problem` set
// ("cannot be read", "is larger than 33554432 bytes"), when the file cannot be used.
std::optional<std::string> ReadCappedFile(const std::filesystem::path& file, size_t maxBytes,
                                          std::string& problem);

}  // namespace engine
