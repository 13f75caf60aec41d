/*
 * Builds a small scene of nested meshes and checks which of them a combiner collects, how it
 * groups them and what it does to the sources. The fixture's constructor makes the whole scene
 * before a test adds the combiner to block, and the first engine.Frame() is what fills the
 * batches. Both tests expect the same four parts, so a change to the scene changes their counts
 * and names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/graphics/renderer.h"
#include "kits/combine/static_mesh_combiner.h"

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Vector3;
using kits::combine::CombinedBatch;
using kits::combine::StaticMeshCombiner;

namespace {

// A block of houses under one combiner: brick and roof meshes at several depths, plus meshes
// that must stay out (the block's own, a disabled one, one on an inactive child, a skinned one).
class Combining : public ::testing::Test {
 protected:
  Combining() {
    // The parent is moved, turned and scaled so that a pose stored in world space would not match
    // the local values expected later; under an identity parent the two would be equal.
    block.transform().SetPosition({10, 0, 0});
    block.transform().SetEulerAngles({0, 90, 0});
    block.transform().SetLocalScale({2, 2, 2});
    Mesh(block, brick);
    GameObject& house = Child(block, "House", brick, {1, 0, 0});
    Child(block, "Roof", roof, {0, 1, 0});
    Child(house, "Chimney", roof, {0, 2, 0});
    Child(house, "Porch", brick, {0, 0, 1});
    Child(block, "Broken", brick, {}).GetComponent<MeshRenderer>()->SetEnabled(false);
    Child(block, "Demolished", roof, {}).SetActive(false);
    // The statue uses brick, which already has a batch, so only its renderer type can keep it out.
    GameObject& statue =
        engine.scenes().GetActiveScene().CreateObject("Statue", &block.transform());
    statue.AddComponent<engine::SkinnedMeshRenderer>().SetMaterial(&brick);
  }

  MeshRenderer& Mesh(GameObject& o, Material& m) {
    auto& r = o.AddComponent<MeshRenderer>();
    r.SetMaterial(&m);
    return r;
  }
  GameObject& Child(GameObject& parent, std::string name, Material& m, Vector3 localPosition) {
    GameObject& o =
        engine.scenes().GetActiveScene().CreateObject(std::move(name), &parent.transform());
    o.transform().SetLocalPosition(localPosition);
    Mesh(o, m);
    return o;
  }
  static std::vector<std::string> Names(const CombinedBatch& b) {
    std::vector<std::string> names;
    for (const auto& p : b.parts)
      names.push_back(p.source->gameObject().name());
    return names;
  }

  engine::Engine engine;
  Material& brick = engine.assets().Add("Brick", std::make_shared<Material>("Brick"));
  Material& roof = engine.assets().Add("Roof", std::make_shared<Material>("Roof"));
  GameObject& block = engine.CreateObject("Block");
};

TEST_F(Combining, ChildrenMeshesAreGroupedByMaterialWhenTheObjectStarts) {
  auto& combiner = block.AddComponent<StaticMeshCombiner>();
  EXPECT_TRUE(combiner.batches().empty()) << "nothing before it starts";
  engine.Frame();

  const auto& batches = combiner.batches();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].material.get(), &brick);
  // The order is depth first: House, Chimney, Porch, Roof. Brick is met first and becomes batch 0,
  // and Chimney precedes Roof although it lies deeper.
  EXPECT_EQ(Names(batches[0]), (std::vector<std::string>{"House", "Porch"}));
  EXPECT_EQ(batches[1].material.get(), &roof);
  EXPECT_EQ(Names(batches[1]), (std::vector<std::string>{"Chimney", "Roof"}));

  // Poses are kept relative to the combiner, so block.TransformPoint gives the world place.
  const auto& chimney = batches[1].parts[0];
  const engine::Transform& source = chimney.source->transform();
  EXPECT_TRUE(engine::Approximately(block.transform().TransformPoint(chimney.localPosition),
                                    source.position(), 1e-4f));
  // House at (1, 0, 0) plus Chimney at (0, 2, 0) gives (1, 2, 0); block's scale of 2 must not show
  // here or in the scale below.
  EXPECT_TRUE(engine::Approximately(chimney.localPosition, {1, 2, 0}, 1e-4f));
  EXPECT_TRUE(engine::Approximately(chimney.localScale, {1, 1, 1}, 1e-5f));
  EXPECT_TRUE(chimney.source->enabled()) << "sources stay drawn by default";
}

TEST_F(Combining, DisabledSourcesStayInTheirBatchesWhenCombinedAgain) {
  auto& combiner = block.AddComponent<StaticMeshCombiner>();
  combiner.disableSources = true;
  engine.Frame();
  ASSERT_EQ(combiner.partCount(), 4u);
  for (const auto& b : combiner.batches())
    for (const auto& p : b.parts)
      EXPECT_FALSE(p.source->enabled());
  EXPECT_TRUE(block.GetComponent<MeshRenderer>()->enabled()) << "its own mesh is not a child's";

  // After the first pass all four sources are off, just like Broken. The second pass must still
  // tell them apart: 0 parts would mean it lost its own sources, 5 that it took in Broken.
  combiner.Combine();
  EXPECT_EQ(combiner.partCount(), 4u);
  EXPECT_EQ(combiner.batches().size(), 2u);
}

}  // namespace
