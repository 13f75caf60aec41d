/*
 * Turns a file name from an asset into that file's bytes, checking the name, the file's presence
 * and its size in turn before reading, and answering the first problem met with its own message.
 */
#include "engine/assets/asset_file.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

std::string ReadAssetFile(const std::filesystem::path& root, const std::string& file,
                          std::uintmax_t maxBytes, std::string& bytes) {
  if (file.empty()) return "no file is named";
  const std::filesystem::path relative(file);
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
    return "\"" + file + "\" must be a path inside the asset folder";
  // Steps are compared whole, so "a..b/c" passes while "a/../b" is refused.
  for (const auto& step : relative)
    if (step == "..") return "\"" + file + "\" must be a path inside the asset folder";
  const std::filesystem::path full = root / relative;
  std::error_code error;
  if (!std::filesystem::is_regular_file(full, error)) return "\"" + file + "\" does not exist";
  const std::uintmax_t size = std::filesystem::file_size(full, error);
  if (error) return "\"" + file + "\" cannot be read: " + error.message();
  // Checked before the file is opened, so an oversized one is never read into memory; exactly
  // `maxBytes` still passes.
  if (size > maxBytes)
    return "\"" + file + "\" is " + std::to_string(size) + " bytes, more than the " +
           std::to_string(maxBytes) + " allowed";
  std::ifstream in(full, std::ios::binary);
  if (!in) return "\"" + file + "\" cannot be opened";
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return "\"" + file + "\" cannot be read";
  return {};
}

}  // namespace engine
