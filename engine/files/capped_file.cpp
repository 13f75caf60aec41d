#include "engine/files/capped_file.h"

#include <fstream>

namespace engine {

std::optional<std::string> ReadCappedFile(const std::filesystem::path& file, size_t maxBytes,
                                          std::string& problem) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    problem = "is a folder, not a file";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problem = "cannot be read";
    return std::nullopt;
  }
  // Read in pieces, so that a file whose size the system does not tell (a pipe, a device) stops
  // at the cap as well.
  std::string text;
  constexpr size_t kPiece = size_t{1} << 16;
  while (in) {
    const size_t at = text.size();
    if (at > maxBytes) break;
    text.resize(at + kPiece);
    in.read(text.data() + at, static_cast<std::streamsize>(kPiece));
    text.resize(at + static_cast<size_t>(in.gcount()));
  }
  if (text.size() > maxBytes) {
    problem = "is larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  if (in.bad()) {
    problem = "cannot be read";
    return std::nullopt;
  }
  return text;
}

}  // namespace engine
