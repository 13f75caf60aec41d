/*
 * Picks an application's data directory from an ordered list of candidates and tries to create it.
 * Choose returns at the first candidate that applies; DataDirectory drops any creation error and
 * returns the path regardless.
 */
#include "engine/settings/data_dir.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {
namespace {

std::string Environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? value : "";
}

std::string OverrideVariable(std::string_view app_name) {
  std::string name;
  // "My Game2" gives "MY_GAME2_DATA_DIR". The cast to unsigned char matters because isalnum and
  // toupper are undefined for negative values.
  for (char c : app_name) {
    const auto byte = static_cast<unsigned char>(c);
    name += std::isalnum(byte) ? static_cast<char>(std::toupper(byte)) : '_';
  }
  return name + "_DATA_DIR";
}

std::filesystem::path Choose(std::string_view app_name, const std::filesystem::path& explicit_dir) {
  if (!explicit_dir.empty()) return explicit_dir;
  if (auto dir = Environment(OverrideVariable(app_name)); !dir.empty()) return dir;
  // An unset variable reads as an empty path, which is not absolute, so one test rejects unset,
  // empty and relative values.
  if (std::filesystem::path xdg = Environment("XDG_DATA_HOME"); xdg.is_absolute())
    return xdg / app_name;
  if (auto home = Environment("HOME"); !home.empty())
    return std::filesystem::path(home) / ".local" / "share" / app_name;
  return std::filesystem::path(app_name);
}

}  // namespace

std::filesystem::path DataDirectory(std::string_view app_name,
                                    const std::filesystem::path& explicit_dir) {
  std::filesystem::path dir = Choose(app_name, explicit_dir);
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  return dir;
}

}  // namespace engine
