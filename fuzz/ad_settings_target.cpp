// The ad settings reader, through its entry point: each input is a settings file, given to
// AdNetworkSettings::Load as --ad-settings gives one, and read or refused with the file named.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "kits/ads/ad_network_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                            ("sb-fuzz-ads-" + std::to_string(getpid()) + ".json");
  {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    kits::ads::AdNetworkSettings::Load(file);
  } catch (const std::exception&) {
  }
  return 0;
}
