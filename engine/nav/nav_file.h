#pragma once

// The baked mesh file's reader on bytes, for tests and the fuzz target (the engine reads files
// through ReadBakedFile of detail/detour_mesh.h).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/nav/detail/detour_mesh.h"

namespace engine {

// This layout of the file; older layouts read as "baked by an older version" and are baked again.
inline constexpr uint32_t kNavFileFormat = 2;
// Far beyond any city; a larger file is a damaged one.
inline constexpr size_t kMaxNavFileBytes = size_t{256} << 20;

// The mesh of a whole baked file's bytes. Empty, with `problem` saying why, when the bytes are
// not a baked mesh of this format, when they do not match their checksum, or when the tile data
// does not hold together.
std::optional<BakedFile> ReadBakedMesh(std::string_view bytes, std::string& problem);

// Writes the data size and the checksum of a file's bytes into its header, as the writer does
// (tests and the fuzz target make damaged bodies that still pass the checksum). Bytes shorter
// than the header are left as they are.
void SealNavFile(std::string& bytes);

// Checks Detour tile data before Detour sees it: its header, every count and index (polygons'
// vertices and neighbours, detail meshes, the bounding-volume tree, off-mesh connections) and
// that the numbers it computes with are finite. Detour trusts all of them. Empty when the data
// holds together, else what is wrong.
std::string CheckTileData(const unsigned char* data, size_t size);

}  // namespace engine
