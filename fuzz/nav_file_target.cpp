// The navigation mesh reader. Each input is a whole baked file; its header is sealed again (the
// format fields, the size and the checksum made to fit), so that damage to the body reaches the
// checks of the tile data, as a body damaged before it was sealed would. A mesh the reader
// accepts must then answer every query the game makes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/nav/nav_file.h"
#include "fuzz/nav_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.size() >= 16) {
    std::memcpy(bytes.data() + 8, &engine::kNavFileFormat, sizeof(uint32_t));
    std::memcpy(bytes.data() + 12, &engine::kNavBakeFormat, sizeof(uint32_t));
  }
  engine::SealNavFile(bytes);
  std::string problem;
  if (auto baked = engine::ReadBakedMesh(bytes, problem)) sbfuzz::ProbeNavMesh(*baked->mesh);
  return 0;
}
