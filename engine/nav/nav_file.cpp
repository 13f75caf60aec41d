// Baked mesh files: a small header with the hash of the input, then Detour's own tile data.
//
//   "SBNAVMSH"    8 bytes
//   file format   uint32, kNavFileFormat
//   bake format   uint32, kNavBakeFormat
//   input hash    uint64
//   data size     uint32
//   checksum      uint64, FNV-1a of every byte of the file but the magic and the checksum
//   data          the single tile, as dtCreateNavMeshData made it
//
// Numbers are in the machine's byte order: the file is made and read on the same kind of machine.
// The first layout (format 1) had the bake format where the file format now is, and no checksum.

#include "engine/nav/nav_file.h"

#include <DetourAlloc.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/files/capped_file.h"

namespace engine {

namespace {

constexpr std::array<char, 8> kMagic{'S', 'B', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr size_t kFormatAt = 8, kBakeFormatAt = 12, kHashAt = 16, kSizeAt = 24, kChecksumAt = 28;
constexpr size_t kHeaderBytes = 36;

template <class T>
T Get(std::string_view bytes, size_t at) {
  T value{};
  std::memcpy(&value, bytes.data() + at, sizeof(T));
  return value;
}

template <class T>
void Put(std::string& bytes, size_t at, T value) {
  std::memcpy(bytes.data() + at, &value, sizeof(T));
}

uint64_t Fnv1a(uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

uint64_t Checksum(std::string_view file) {
  const uint64_t header =
      Fnv1a(0xcbf29ce484222325ull, file.substr(kFormatAt, kChecksumAt - kFormatAt));
  return Fnv1a(header, file.substr(kHeaderBytes));
}

// Detour's tile data is these arrays one after the other, each padded to four bytes.
size_t Align4(uint64_t n) {
  return static_cast<size_t>((n + 3) & ~uint64_t{3});
}

bool Finite(const float* v, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (!std::isfinite(v[i]) || std::fabs(v[i]) > 1e7f) return false;
  return true;
}

}  // namespace

std::string CheckTileData(const unsigned char* data, size_t size) {
  if (size < sizeof(dtMeshHeader)) return "its tile is shorter than a tile header";
  dtMeshHeader h;
  std::memcpy(&h, data, sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
    return "its tile is not Detour tile data of this version";
  // Indices of vertices and neighbours are 16-bit, and a neighbour's 15 bits count from 1.
  if (h.polyCount < 1 || h.polyCount > 0x7fff || h.vertCount < 3 || h.vertCount > 0xffff ||
      h.maxLinkCount < 1 || h.detailMeshCount < 0 || h.detailVertCount < 0 ||
      h.detailTriCount < 0 || h.bvNodeCount < 0 || h.offMeshConCount < 0 || h.offMeshBase < 0 ||
      h.offMeshBase > h.polyCount || h.offMeshConCount != h.polyCount - h.offMeshBase ||
      h.detailMeshCount != h.offMeshBase || h.bvNodeCount > 2 * h.polyCount ||
      h.maxLinkCount > 64 * h.polyCount || h.detailTriCount > (1 << 24) ||
      h.detailVertCount > (1 << 24))
    return "its tile's counts do not fit together";
  if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3) || !(h.bmax[0] > h.bmin[0]) ||
      !(h.bmax[1] >= h.bmin[1]) || !(h.bmax[2] > h.bmin[2]) || !std::isfinite(h.walkableHeight) ||
      !std::isfinite(h.walkableRadius) || !std::isfinite(h.walkableClimb) ||
      !std::isfinite(h.bvQuantFactor) || (h.bvNodeCount > 0 && !(h.bvQuantFactor > 0)))
    return "its tile's bounds are not finite";

  const auto count = [](int n) { return static_cast<uint64_t>(n); };
  size_t at = Align4(sizeof(dtMeshHeader));
  const size_t vertsAt = at;
  at += Align4(sizeof(float) * 3 * count(h.vertCount));
  const size_t polysAt = at;
  at += Align4(sizeof(dtPoly) * count(h.polyCount));
  at += Align4(sizeof(dtLink) * count(h.maxLinkCount));
  const size_t detailMeshesAt = at;
  at += Align4(sizeof(dtPolyDetail) * count(h.detailMeshCount));
  const size_t detailVertsAt = at;
  at += Align4(sizeof(float) * 3 * count(h.detailVertCount));
  const size_t detailTrisAt = at;
  at += Align4(4 * count(h.detailTriCount));
  const size_t bvAt = at;
  at += Align4(sizeof(dtBVNode) * count(h.bvNodeCount));
  const size_t offMeshAt = at;
  at += Align4(sizeof(dtOffMeshConnection) * count(h.offMeshConCount));
  if (at != size) return "its tile's size does not match its counts";

  // The data sits in memory from dtAlloc, aligned for every array.
  const auto* verts = reinterpret_cast<const float*>(data + vertsAt);
  const auto* polys = reinterpret_cast<const dtPoly*>(data + polysAt);
  const auto* details = reinterpret_cast<const dtPolyDetail*>(data + detailMeshesAt);
  const auto* detailVerts = reinterpret_cast<const float*>(data + detailVertsAt);
  const auto* detailTris = data + detailTrisAt;
  const auto* bvNodes = reinterpret_cast<const dtBVNode*>(data + bvAt);
  const auto* offMesh = reinterpret_cast<const dtOffMeshConnection*>(data + offMeshAt);

  if (!Finite(verts, 3 * count(h.vertCount)) || !Finite(detailVerts, 3 * count(h.detailVertCount)))
    return "its tile has vertices that are not finite";
  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly& p = polys[i];
    const bool ground = i < h.offMeshBase;
    if (p.getType() != (ground ? DT_POLYTYPE_GROUND : DT_POLYTYPE_OFFMESH_CONNECTION))
      return "polygon " + std::to_string(i) + " of its tile is of the wrong kind";
    if (ground ? p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON : p.vertCount != 2)
      return "polygon " + std::to_string(i) + " of its tile has " + std::to_string(p.vertCount) +
             " corners";
    for (int k = 0; k < p.vertCount; ++k) {
      if (p.verts[k] >= h.vertCount)
        return "polygon " + std::to_string(i) + " of its tile names a vertex it does not have";
      const unsigned short nei = p.neis[k];
      // Links to other tiles (the high bit) lead nowhere in a mesh of one tile.
      if (nei != 0 && !(nei & DT_EXT_LINK) && nei - 1 >= h.offMeshBase)
        return "polygon " + std::to_string(i) + " of its tile names a neighbour it does not have";
    }
  }
  // A neighbour across an edge shares that edge and names this polygon back across it: queries
  // walk from polygon to polygon along these links.
  for (int i = 0; i < h.offMeshBase; ++i) {
    const dtPoly& p = polys[i];
    for (int k = 0; k < p.vertCount; ++k) {
      const unsigned short nei = p.neis[k];
      if (nei == 0 || (nei & DT_EXT_LINK)) continue;
      const dtPoly& q = polys[nei - 1];
      const unsigned short a = p.verts[k], b = p.verts[(k + 1) % p.vertCount];
      bool back = false;
      for (int m = 0; m < q.vertCount && !back; ++m)
        back = q.neis[m] == i + 1 && q.verts[m] == b && q.verts[(m + 1) % q.vertCount] == a;
      if (!back || nei - 1 == i)
        return "polygons " + std::to_string(i) + " and " + std::to_string(nei - 1) +
               " of its tile are not neighbours both ways";
    }
  }
  for (int i = 0; i < h.detailMeshCount; ++i) {
    const dtPolyDetail& d = details[i];
    if (uint64_t{d.vertBase} + d.vertCount > count(h.detailVertCount) ||
        uint64_t{d.triBase} + d.triCount > count(h.detailTriCount) || d.triCount < 1)
      return "detail mesh " + std::to_string(i) + " of its tile lies outside its arrays";
    const unsigned corners = unsigned{polys[i].vertCount} + d.vertCount;
    bool outerEdge = false;
    for (unsigned t = 0; t < d.triCount; ++t) {
      const unsigned char* tri = detailTris + 4 * (uint64_t{d.triBase} + t);
      if (tri[0] >= corners || tri[1] >= corners || tri[2] >= corners)
        return "detail mesh " + std::to_string(i) + " of its tile names a vertex it does not have";
      // Two bits of flags per edge; the low one marks an edge on the polygon's outline.
      outerEdge = outerEdge || (tri[3] & 0x15) != 0;
    }
    // The nearest point of a polygon to a point outside it is looked for on those edges only.
    if (!outerEdge)
      return "detail mesh " + std::to_string(i) + " of its tile has no edge on its outline";
  }
  for (int i = 0; i < h.bvNodeCount; ++i) {
    const dtBVNode& node = bvNodes[i];
    // A leaf names a polygon; an inner node the number of nodes to skip when the search misses it.
    const bool fits =
        node.i >= 0 ? node.i < h.polyCount : -int64_t{node.i} <= int64_t{h.bvNodeCount} - i;
    if (!fits) return "node " + std::to_string(i) + " of its tile's search tree points outside it";
  }
  for (int i = 0; i < h.offMeshConCount; ++i) {
    const dtOffMeshConnection& c = offMesh[i];
    if (c.poly < h.offMeshBase || c.poly >= h.polyCount || !Finite(c.pos, 6) ||
        !std::isfinite(c.rad) || c.rad < 0)
      return "off-mesh connection " + std::to_string(i) + " of its tile does not fit it";
  }
  return {};
}

std::optional<BakedFile> ReadBakedMesh(std::string_view bytes, std::string& problem) {
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0) {
    problem = "is not a baked navigation mesh";
    return std::nullopt;
  }
  if (Get<uint32_t>(bytes, kFormatAt) != kNavFileFormat ||
      Get<uint32_t>(bytes, kBakeFormatAt) != kNavBakeFormat) {
    problem = "was baked by another version";
    return std::nullopt;
  }
  const uint32_t size = Get<uint32_t>(bytes, kSizeAt);
  if (size != bytes.size() - kHeaderBytes || Get<uint64_t>(bytes, kChecksumAt) != Checksum(bytes)) {
    problem = "is damaged (its checksum does not match)";
    return std::nullopt;
  }
  auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
  if (!data) {
    problem = "is too large to hold";
    return std::nullopt;
  }
  std::memcpy(data, bytes.data() + kHeaderBytes, size);
  if (std::string wrong = CheckTileData(data, size); !wrong.empty()) {
    dtFree(data);
    problem = "is damaged: " + wrong;
    return std::nullopt;
  }
  BakedFile baked;
  baked.inputHash = Get<uint64_t>(bytes, kHashAt);
  baked.mesh = MakeBakedNavMesh(data, static_cast<int>(size));
  if (!baked.mesh) {
    problem = "holds a mesh Detour does not accept";
    return std::nullopt;
  }
  return baked;
}

void SealNavFile(std::string& bytes) {
  if (bytes.size() < kHeaderBytes) return;
  Put(bytes, kSizeAt, static_cast<uint32_t>(bytes.size() - kHeaderBytes));
  Put(bytes, kChecksumAt, Checksum(bytes));
}

std::optional<BakedFile> ReadBakedFile(const std::filesystem::path& file, std::string& problem) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    problem = "is missing";
    return std::nullopt;
  }
  const std::optional<std::string> bytes = ReadCappedFile(file, kMaxNavFileBytes, problem);
  if (!bytes) return std::nullopt;
  return ReadBakedMesh(*bytes, problem);
}

bool WriteBakedFile(const std::filesystem::path& file, uint64_t inputHash,
                    const BakedNavMesh& mesh) {
  const dtNavMesh& detour = *mesh.mesh;
  const dtMeshTile* tile = detour.getTile(0);
  if (!tile || !tile->data || tile->dataSize <= 0) return false;
  std::string bytes(kHeaderBytes, '\0');
  std::memcpy(bytes.data(), kMagic.data(), kMagic.size());
  Put(bytes, kFormatAt, kNavFileFormat);
  Put(bytes, kBakeFormatAt, kNavBakeFormat);
  Put(bytes, kHashAt, inputHash);
  bytes.append(reinterpret_cast<const char*>(tile->data), static_cast<size_t>(tile->dataSize));
  SealNavFile(bytes);
  std::filesystem::path scratch = file;
  scratch += ".part";
  {
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(scratch, file, ec);
  return !ec;
}

}  // namespace engine
