#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// Reads a file that an asset names, below the asset folder. The name must stay inside the folder
// (relative, no ".." step) and the file must be at most `maxBytes` long. Returns the problem, or
// an empty string once `bytes` holds the file.
std::string ReadAssetFile(const std::filesystem::path& root, const std::string& file,
                          std::uintmax_t maxBytes, std::string& bytes);

}  // namespace engine
