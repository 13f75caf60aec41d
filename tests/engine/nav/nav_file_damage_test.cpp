// Damaged navigation mesh files: refused with a named problem before Detour sees them, and a
// mesh the reader accepts answers every query without crashing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/files/capped_file.h"
#include "engine/nav/nav_file.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/scenefile/scene_files.h"
#include "engine/services.h"
#include "engine/settings/scratch_dir.h"
#include "fuzz/nav_probe.h"

namespace {

constexpr size_t kHeader = 36;  // the file's own header, before Detour's tile data

// The bytes of a freshly baked file: a ground, a wall and a step, so the tile has a few dozen
// polygons, detail meshes and a search tree.
std::string BakedTown() {
  sbtest::ScratchDir scratch;
  engine::Engine engine;
  engine::InstallServices(engine);
  engine.scenes().AddToBuild("Town", [](engine::Scene& s) {
    auto box = [&](const char* name, engine::Vector3 at, engine::Vector3 size) {
      engine::GameObject& go = s.CreateObject(name);
      go.transform().SetPosition(at);
      go.AddComponent<engine::BoxCollider>().SetSize(size);
    };
    box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    box("Wall", {0, 1.5f, 0}, {2, 3, 20});
    box("Step", {10, 0.2f, 10}, {6, 0.4f, 6});
  });
  engine.scenes().LoadScene("Town");
  engine.Frame();
  const std::filesystem::path file = scratch.path() / "Town.nav";
  EXPECT_TRUE(engine.Service<engine::NavMesh>().WriteBakedFile(file));
  std::string problem;
  // A failed read gives an empty string here, because gtest's ASSERT macros cannot be used in a
  // function that returns a value. The first test below checks the length.
  return engine::ReadCappedFile(file, engine::kMaxNavFileBytes, problem).value_or("");
}

// Baking is done once for the suite and the tests share its bytes through `town_`. A test copies
// the string before changing it, or the damage would carry over into later tests.
class DamagedNavFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { town_ = new std::string(BakedTown()); }
  static void TearDownTestSuite() { delete town_; }

  // The tile header and where each of the tile's arrays starts in the file.
  struct Layout {
    dtMeshHeader h;
    size_t verts, polys, details, detailTris, bv;
  };
  // Finds the arrays by adding up their sizes in the order Detour stores them, including the links
  // and detail vertices, which get no offset of their own. Each size is rounded up to a multiple
  // of 4, so 5 bytes take 8 and 8 stay 8. The counts are used as read, so call this on a file
  // whose header is still intact.
  static Layout LayoutOf(const std::string& file) {
    Layout l{};
    std::memcpy(&l.h, file.data() + kHeader, sizeof l.h);
    auto align = [](size_t n) { return (n + 3) & ~size_t{3}; };
    l.verts = kHeader + align(sizeof(dtMeshHeader));
    l.polys = l.verts + align(12 * static_cast<size_t>(l.h.vertCount));
    l.details = l.polys + align(sizeof(dtPoly) * static_cast<size_t>(l.h.polyCount)) +
                align(sizeof(dtLink) * static_cast<size_t>(l.h.maxLinkCount));
    l.detailTris = l.details + align(sizeof(dtPolyDetail) * l.h.detailMeshCount) +
                   align(12 * static_cast<size_t>(l.h.detailVertCount));
    l.bv = l.detailTris + align(4 * static_cast<size_t>(l.h.detailTriCount));
    return l;
  }
  // Writes as many bytes as T has, so a call names T to match the field: a plain literal would be
  // an int and overwrite four bytes of a two-byte index. `at` plus the size of T must lie inside
  // the file.
  template <class T>
  static void Poke(std::string& file, size_t at, T value) {
    std::memcpy(file.data() + at, &value, sizeof value);
  }

  // Read back, and when accepted, every query the game makes runs on it.
  static std::string Read(const std::string& bytes) {
    // An empty result means the bytes were accepted and the mesh went through the probe; otherwise
    // the result is the reader's reason for refusing them.
    std::string problem;
    if (auto baked = engine::ReadBakedMesh(bytes, problem)) {
      sbfuzz::ProbeNavMesh(*baked->mesh);
      return "";
    }
    return problem;
  }

  static std::string* town_;
};
std::string* DamagedNavFiles::town_ = nullptr;

// Also checks what the spoiling tests rely on: several polygons and at least one search tree node,
// so that the offsets they write to hold real entries.
TEST_F(DamagedNavFiles, AFreshFileReadsBackAndAnswersQueries) {
  ASSERT_GT(town_->size(), kHeader);
  const Layout l = LayoutOf(*town_);
  EXPECT_GT(l.h.polyCount, 4);
  EXPECT_GT(l.h.bvNodeCount, 0);
  EXPECT_EQ(Read(*town_), "");
}

TEST_F(DamagedNavFiles, AChangedByteFailsTheChecksum) {
  // One byte near the start of the tile data, one in the middle and the last. The XOR flips a
  // single bit, so the byte differs whatever it held before.
  for (size_t at : {kHeader + 5, town_->size() / 2, town_->size() - 1}) {
    std::string file = *town_;
    file[at] = static_cast<char>(file[at] ^ 0x10);
    EXPECT_EQ(Read(file), "is damaged (its checksum does not match)") << "byte " << at;
  }
  std::string cut = town_->substr(0, town_->size() - 8);
  EXPECT_EQ(Read(cut), "is damaged (its checksum does not match)");
}

TEST_F(DamagedNavFiles, OlderAndForeignFilesAreNamed) {
  std::string older = *town_;
  // The file is not sealed again, yet the version is what gets reported: the reader looks at it
  // before the checksum.
  Poke<uint32_t>(older, 8, 1);  // the first layout: the bake format there, no checksum
  EXPECT_EQ(Read(older), "was baked by another version");
  EXPECT_EQ(Read("hello"), "is not a baked navigation mesh");
  EXPECT_EQ(Read(""), "is not a baked navigation mesh");
}

// A body that passes the checksum (damaged before it was sealed, or by a bake gone wrong) is
// checked against itself: each count and index Detour would trust.
TEST_F(DamagedNavFiles, TileDataThatDoesNotHoldTogetherIsRefused) {
  // Offsets and counts come from the undamaged file, so spoiling the copy for one case cannot
  // shift where the next one writes.
  const Layout l = LayoutOf(*town_);
  const size_t h = kHeader;
  const size_t poly0 = l.polys;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(std::string&)> spoil;
    const char* says;
  };
  const Case cases[] = {
      {"magic", [&](std::string& f) { Poke<int>(f, h, 0); }, "not Detour tile data"},
      {"polygons counted past the data",
       [&](std::string& f) { Poke<int>(f, h + offsetof(dtMeshHeader, polyCount), 30000); },
       "counts do not fit together"},
      {"no links",
       [&](std::string& f) { Poke<int>(f, h + offsetof(dtMeshHeader, maxLinkCount), 0); },
       "counts do not fit together"},
      {"negative vertex count",
       [&](std::string& f) { Poke<int>(f, h + offsetof(dtMeshHeader, vertCount), -5); },
       "counts do not fit together"},
      {"one search node fewer",
       [&](std::string& f) {
         // The count is still plausible by itself, but the arrays now add up to one node less than
         // the data holds.
         Poke<int>(f, h + offsetof(dtMeshHeader, bvNodeCount), l.h.bvNodeCount - 1);
       },
       "size does not match"},
      {"a flat tile",
       [&](std::string& f) { Poke<float>(f, h + offsetof(dtMeshHeader, bmax), l.h.bmin[0]); },
       "bounds are not finite"},
      {"quantisation not a number",
       [&](std::string& f) { Poke<float>(f, h + offsetof(dtMeshHeader, bvQuantFactor), nan); },
       "bounds are not finite"},
      {"vertex not a number", [&](std::string& f) { Poke<float>(f, l.verts + 4, nan); },
       "vertices that are not finite"},
      {"polygon vertex out of range",
       [&](std::string& f) {
         Poke<unsigned short>(f, poly0 + offsetof(dtPoly, verts),
                              static_cast<unsigned short>(l.h.vertCount));
       },
       "polygon 0 of its tile names a vertex"},
      {"polygon without corners (a division by zero in portal points)",
       [&](std::string& f) { Poke<unsigned char>(f, poly0 + offsetof(dtPoly, vertCount), 0); },
       "polygon 0 of its tile has 0 corners"},
      {"neighbour out of range",
       [&](std::string& f) {
         // Detour stores a neighbour as its index plus 1 and keeps 0 for an edge without one. The
         // value polyCount therefore still names the last polygon, and polyCount + 1 is the first
         // value out of range.
         Poke<unsigned short>(f, poly0 + offsetof(dtPoly, neis),
                              static_cast<unsigned short>(l.h.polyCount + 1));
       },
       "names a neighbour"},
      {"a neighbour named one way only",
       [&](std::string& f) {
         // Takes the first edge of polygon 0 without a neighbour and writes 2 there, which names
         // polygon 1. That index is in range, so only a comparison of both polygons' edges can
         // show the mismatch.
         dtPoly p;
         std::memcpy(&p, f.data() + poly0, sizeof p);
         for (int k = 0; k < p.vertCount; ++k)
           if (p.neis[k] == 0) {
             Poke<unsigned short>(f, poly0 + offsetof(dtPoly, neis) + 2 * k, 2);
             break;
           }
       },
       "are not neighbours both ways"},
      {"ground polygon marked off-mesh",
       [&](std::string& f) { Poke<unsigned char>(f, poly0 + offsetof(dtPoly, areaAndtype), 0x40); },
       "wrong kind"},
      {"detail mesh past the triangles",
       [&](std::string& f) {
         Poke<unsigned>(f, l.details + offsetof(dtPolyDetail, triBase),
                        static_cast<unsigned>(l.h.detailTriCount));
       },
       "detail mesh 0 of its tile lies outside"},
      {"detail triangle corner out of range",
       [&](std::string& f) { Poke<unsigned char>(f, l.detailTris, 200); },
       "names a vertex it does not have"},
      {"search tree leaf past the polygons",
       [&](std::string& f) { Poke<int>(f, l.bv + offsetof(dtBVNode, i), l.h.polyCount); },
       "search tree points outside"},
      {"search tree escape past its end",
       [&](std::string& f) { Poke<int>(f, l.bv + offsetof(dtBVNode, i), -(l.h.bvNodeCount + 1)); },
       "search tree points outside"},
      {"search tree escape of the smallest int",
       [&](std::string& f) {
         // A negative `i` holds the number of nodes to skip, negated. The smallest int has no
         // positive counterpart, so a check that negates it first would overflow, which the case
         // above cannot show.
         Poke<int>(f, l.bv + offsetof(dtBVNode, i), std::numeric_limits<int>::min());
       },
       "search tree points outside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = *town_;
    c.spoil(file);
    // Sealing comes after the damage, or the checksum message would come back in place of the
    // expected one.
    engine::SealNavFile(file);
    EXPECT_NE(Read(file).find(c.says), std::string::npos) << Read(file);
  }
}

// The issue's damage: any one byte of the body changed. Sealed again so the checksum passes,
// every such file is refused or reads into a mesh that answers every query.
TEST_F(DamagedNavFiles, AnyOneByteOfTheTileChangedNeverCrashesAQuery) {
  int accepted = 0, refused = 0;
  for (size_t at = kHeader; at < town_->size(); ++at)
    for (const unsigned char value : {0x00, 0x7f, 0xff}) {
      std::string file = *town_;
      // The cast matters where char is signed: a stored 0xff would read as -1 and not equal 255.
      // Bytes already holding the value are skipped, since that file would be the good one and
      // count as accepted.
      if (static_cast<unsigned char>(file[at]) == value) continue;
      file[at] = static_cast<char>(value);
      engine::SealNavFile(file);
      (Read(file).empty() ? accepted : refused)++;
    }
  EXPECT_GT(refused, 0);
  EXPECT_GT(accepted, 0) << "changes to flags, areas and positions leave a usable mesh";
}

// Through the game: a damaged or older file is baked again at the scene's load, with one warning
// line that names the file and the problem.
TEST_F(DamagedNavFiles, TheGameBakesAgainWithOneWarningLine) {
  sbtest::ScratchDir scratch;
  const std::filesystem::path dir = scratch.path();
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "build.json") << R"({"scenes": ["Town"]})";
  std::ofstream(dir / "scenes" / "Town.json") << R"({"objects": [
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]}
  ]})";
  std::string older = *town_;
  Poke<uint32_t>(older, 8, 1);
  // Sealed again after the change, so that the reader gets past the checksum and as far as the
  // polygon. The older file needs no seal, as its version is reported first.
  std::string poly = *town_;
  Poke<unsigned char>(poly, LayoutOf(poly).polys + offsetof(dtPoly, vertCount), 0);
  engine::SealNavFile(poly);
  const std::pair<std::string, const char*> files[] = {
      {older, "was baked by another version"},
      {poly, "is damaged: polygon 0 of its tile has 0 corners"},
      {std::string(1000, '\0'), "is not a baked navigation mesh"},
  };
  for (const auto& [bytes, says] : files) {
    SCOPED_TRACE(says);
    // The stream is a temporary, so the file is closed at the end of this statement, before the
    // engine loads the scene.
    std::ofstream(dir / "scenes" / "Town.nav", std::ios::binary) << bytes;
    // A new engine for each file, so its log holds lines from this load only.
    engine::Engine engine;
    engine::InstallServices(engine);
    engine::SceneFiles::Install(engine, dir).LoadBuildList("build.json");
    engine.scenes().LoadScene("Town");
    engine.StepFrames(5);
    std::vector<std::string> warnings;
    for (const std::string& line : engine.log().Lines())
      if (line.find("navigation mesh") != std::string::npos) warnings.push_back(line);
    // ASSERT ends the test when the list is empty, so `warnings[0]` below exists.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Town.nav' " + std::string(says)), std::string::npos) << warnings[0];
    // Finding ground here shows that a mesh was baked in place of the refused file.
    EXPECT_TRUE(engine.Service<engine::NavMesh>().SamplePosition({5, 0, 5}, 1));
  }
}

}  // namespace
