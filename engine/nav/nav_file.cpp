// Baked mesh files: a small header with the hash of the input, then Detour's own tile data.
//
//   "SBNAVMSH"  8 bytes
//   format      uint32, kNavBakeFormat
//   input hash  uint64
//   data size   uint32
//   data        the single tile, as dtCreateNavMeshData made it
//
// Numbers are in the machine's byte order: the file is made and read on the same kind of machine.

#include <DetourAlloc.h>

#include <array>
#include <cstring>
#include <fstream>

#include "engine/nav/detail/detour_mesh.h"

namespace engine {

namespace {
constexpr std::array<char, 8> kMagic{'S', 'B', 'N', 'A', 'V', 'M', 'S', 'H'};
// Far beyond any city; a larger size means a damaged file.
constexpr uint32_t kMaxData = 256u << 20;
}  // namespace

std::optional<BakedFile> ReadBakedFile(const std::filesystem::path& file, std::string& problem) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problem = "is missing";
    return std::nullopt;
  }
  std::array<char, 8> magic{};
  uint32_t format = 0, size = 0;
  BakedFile baked;
  in.read(magic.data(), magic.size());
  in.read(reinterpret_cast<char*>(&format), sizeof(format));
  in.read(reinterpret_cast<char*>(&baked.inputHash), sizeof(baked.inputHash));
  in.read(reinterpret_cast<char*>(&size), sizeof(size));
  if (!in || magic != kMagic || size == 0 || size > kMaxData) {
    problem = "is not a baked navigation mesh";
    return std::nullopt;
  }
  if (format != kNavBakeFormat) {
    problem = "was baked by another version";
    return std::nullopt;
  }
  auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
  in.read(reinterpret_cast<char*>(data), size);
  if (!in || in.peek() != std::ifstream::traits_type::eof()) {
    dtFree(data);
    problem = "is damaged";
    return std::nullopt;
  }
  baked.mesh = MakeBakedNavMesh(data, static_cast<int>(size));
  if (!baked.mesh) {
    problem = "holds a mesh Detour does not accept";
    return std::nullopt;
  }
  return baked;
}

bool WriteBakedFile(const std::filesystem::path& file, uint64_t inputHash,
                    const BakedNavMesh& mesh) {
  const dtNavMesh& detour = *mesh.mesh;
  const dtMeshTile* tile = detour.getTile(0);
  if (!tile || !tile->data || tile->dataSize <= 0) return false;
  const auto size = static_cast<uint32_t>(tile->dataSize);
  std::filesystem::path scratch = file;
  scratch += ".part";
  {
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    out.write(kMagic.data(), kMagic.size());
    out.write(reinterpret_cast<const char*>(&kNavBakeFormat), sizeof(kNavBakeFormat));
    out.write(reinterpret_cast<const char*>(&inputHash), sizeof(inputHash));
    out.write(reinterpret_cast<const char*>(&size), sizeof(size));
    out.write(reinterpret_cast<const char*>(tile->data), size);
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(scratch, file, ec);
  return !ec;
}

}  // namespace engine
