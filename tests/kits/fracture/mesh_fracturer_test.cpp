/*
 * Checks how objects are broken into box-shaped pieces with bodies of their own, by exploding,
 * shattering or collapsing them. Every test works through the one fracturer that Instance gives
 * for its engine, and sets lifetime, fading or piece limit on it where the outcome depends on
 * them. The broken object is deactivated and stays in the scene, while its pieces fly, fade and
 * return to a pool from which later breaks draw. The tests therefore hold on to the returned
 * references and look at the same pieces again after stepping the engine, when they may be
 * inactive or in use for another object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/particle_pool.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "kits/fracture/mesh_fracturer.h"

using engine::GameObject;
using engine::Material;
using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;
using kits::fracture::MeshFracturer;

namespace {

class Fracture : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::PhysicsWorld& world = engine.Service<engine::PhysicsWorld>();
  // Two materials let the tests tell by pointer which part a piece took its look from.
  Material& stone = engine.assets().Add("Stone", std::make_shared<Material>("Stone"));
  Material& glass = engine.assets().Add("Glass", std::make_shared<Material>("Glass"));

  // A solid crate: a box collider, a renderer and, when asked, a body of its own.
  GameObject& Crate(std::string name, Vector3 position, Vector3 scale, Material& material,
                    bool body = false) {
    GameObject& o = engine.CreateObject(std::move(name));
    o.transform().SetPosition(position);
    // Renderer and collider keep their default size, so the scale alone sets the size of the
    // crate: {2, 2, 2} reaches one unit from the centre on each axis.
    o.transform().SetLocalScale(scale);
    o.AddComponent<engine::MeshRenderer>().SetMaterial(&material);
    o.AddComponent<engine::BoxCollider>();
    // Without a body the crate stays where it is put; only its collider takes part in the physics.
    if (body) o.AddComponent<Rigidbody>();
    return o;
  }
};

TEST_F(Fracture, ExplodeReplacesTheObjectByFragmentsFlungOutwardThatExpire) {
  GameObject& crate = Crate("Crate", {0, 5, 0}, {2, 2, 2}, stone);
  MeshFracturer& fracturer = MeshFracturer::Instance(engine);
  fracturer.fragmentLifetime = 2;
  engine.Frame();

  // Two pieces per axis cut the 2-unit crate into 1-unit cubes. Their centres lie 0.5 from the
  // middle on each axis, which is sqrt(3 * 0.25) = 0.866 away.
  const std::vector<Ref<GameObject>> fragments = fracturer.Explode(crate);

  EXPECT_FALSE(crate.activeSelf()) << "wrecks are deactivated, not destroyed";
  ASSERT_EQ(fragments.size(), 8u) << "2 x 2 x 2 pieces";
  std::vector<float> startDistance;
  for (const auto& f : fragments) {
    ASSERT_TRUE(f->activeInHierarchy());
    EXPECT_TRUE(engine::Approximately(f->transform().localScale(), {1, 1, 1}));
    EXPECT_EQ(f->GetComponent<engine::MeshRenderer>()->material().get(), &stone);
    ASSERT_NE(f->GetComponent<engine::BoxCollider>(), nullptr);
    ASSERT_NE(f->GetComponent<Rigidbody>(), nullptr);
    startDistance.push_back(Vector3::Distance(f->transform().position(), {0, 5, 0}));
    EXPECT_NEAR(startDistance.back(), 0.866f, 1e-3f) << "centred in its eighth of the crate";
  }

  engine.AdvanceSeconds(0.3);
  for (size_t i = 0; i < fragments.size(); ++i) {
    const Vector3 p = fragments[i]->transform().position();
    // Gaining 1.5 units in 0.3 seconds takes an average outward speed of at least 5.
    EXPECT_GT(Vector3::Distance(p, {0, 5, 0}), startDistance[i] + 1.5f) << "fragment " << i;
  }
  EXPECT_TRUE(fracturer.Explode(crate).empty()) << "an exploded object is not broken twice";

  // Together with the 0.3 seconds before, this makes 2.1 seconds, just past the lifetime of 2.
  engine.AdvanceSeconds(1.8);
  for (const auto& f : fragments)
    EXPECT_FALSE(f->activeSelf()) << "back in the pool after their lifetime";
  EXPECT_EQ(fracturer.aliveCount(), 0u);
  EXPECT_EQ(fracturer.pooledCount(), 8u);
  ASSERT_TRUE(Ref<GameObject>(crate)) << "the object itself stays, inactive";

  // The next break takes its pieces from the pool.
  GameObject& other = Crate("Other", {10, 5, 0}, {2, 2, 2}, glass);
  const auto again = fracturer.Explode(other);
  ASSERT_EQ(again.size(), 8u);
  // The eight pieces needed are the eight that were waiting, so the pool is left empty.
  EXPECT_EQ(fracturer.pooledCount(), 0u);
  for (const auto& f : again) {
    // Membership is tested rather than position, since the order in which the pool hands pieces
    // out does not matter. Material and name must be set anew, or a reused piece would still pass
    // for one of the first crate.
    EXPECT_TRUE(std::find(fragments.begin(), fragments.end(), f) != fragments.end());
    EXPECT_EQ(f->GetComponent<engine::MeshRenderer>()->material().get(), &glass);
    EXPECT_EQ(f->name(), "Other Fragment");
  }
}

TEST_F(Fracture, PiecesFadeOutBeforeTheyGoBack) {
  GameObject& crate = Crate("Crate", {0, 50, 0}, {2, 2, 2}, stone);
  MeshFracturer& fracturer = MeshFracturer::Instance(engine);
  fracturer.fragmentLifetime = 3;
  // With a lifetime of 3 and a fade of 1 the alpha falls from 1 to 0 between second 2 and second
  // 3: it is still 1 at 1.5 and (3 - 2.5) / 1 = 0.5 at 2.5.
  fracturer.fadeTime = 1;
  const auto fragments = fracturer.Explode(crate);
  auto alpha = [&] { return fragments[0]->GetComponent<engine::MeshRenderer>()->tint.a; };
  engine.AdvanceSeconds(1.5);
  EXPECT_FLOAT_EQ(alpha(), 1);
  engine.AdvanceSeconds(1);
  EXPECT_NEAR(alpha(), 0.5f, 0.05f);
  // Paused, a piece neither fades nor goes.
  engine.time().SetTimeScale(0);
  // These 120 frames would be two seconds of running time, enough to end the piece if its age did
  // not follow the time scale.
  engine.StepFrames(120);
  EXPECT_NEAR(alpha(), 0.5f, 0.05f);
  EXPECT_TRUE(fragments[0]->activeSelf());
  engine.time().SetTimeScale(1);
  // Ages the piece from 2.5 to 3.1 seconds, past its end.
  engine.AdvanceSeconds(0.6);
  EXPECT_FALSE(fragments[0]->activeSelf());
}

TEST_F(Fracture, PiecesInViewCountsTheActivePiecesTheMainCameraSees) {
  MeshFracturer& fracturer = MeshFracturer::Instance(engine);
  EXPECT_EQ(fracturer.PiecesInView(), 0) << "no camera";
  GameObject& eye = engine.CreateObject("Eye");
  // The tag is what makes this camera the main one, whose view is counted.
  eye.SetTag("MainCamera");
  eye.AddComponent<engine::Camera>();
  // In front of the camera (it looks along +z), and behind it.
  fracturer.Explode(Crate("Ahead", {0, 0, 20}, {2, 2, 2}, stone));
  fracturer.Explode(Crate("Behind", {0, 0, -20}, {2, 2, 2}, stone));
  // Sixteen pieces are out at this point, eight on each side of the camera, so counting the active
  // ones alone would give 16.
  EXPECT_EQ(fracturer.PiecesInView(), 8);
  engine.AdvanceSeconds(5);
  EXPECT_EQ(fracturer.PiecesInView(), 0) << "gone back to the pool";
}

TEST_F(Fracture, AtMostThreeHundredPiecesAreOutAndTheOldestGoBackFirst) {
  MeshFracturer& fracturer = MeshFracturer::Instance(engine);
  EXPECT_EQ(fracturer.maxPieces, 300);
  // Two crates put 8 + 8 = 16 pieces out; the third asks for 8 more, which is 4 over the limit of
  // 20, so 4 of the oldest must be given up.
  fracturer.maxPieces = 20;
  // Long enough that no piece expires during the test, which leaves the limit as the only reason
  // for one to go back.
  fracturer.fragmentLifetime = 100;
  GameObject& first = Crate("First", {0, 5, 0}, {2, 2, 2}, stone);
  GameObject& second = Crate("Second", {10, 5, 0}, {2, 2, 2}, stone);
  GameObject& third = Crate("Third", {20, 5, 0}, {2, 2, 2}, stone);
  const auto a = fracturer.Explode(first);
  // A frame between the breaks gives the pieces of each crate a different age.
  engine.Frame();
  const auto b = fracturer.Explode(second);
  engine.Frame();
  const auto c = fracturer.Explode(third);
  EXPECT_EQ(fracturer.aliveCount(), 20u);
  int outOfFirst = 0, outOfSecond = 0;
  // The name has to be checked as well: a piece taken over by the third crate is active again, but
  // is now called "Third Fragment".
  for (const auto& f : a)
    outOfFirst += f->activeSelf() && f->name() == "First Fragment";
  for (const auto& f : b)
    outOfSecond += f->activeSelf() && f->name() == "Second Fragment";
  EXPECT_EQ(outOfFirst, 4) << "the first four of the oldest went to the third";
  EXPECT_EQ(outOfSecond, 8);
  for (const auto& f : c)
    EXPECT_TRUE(f->activeSelf());
}

TEST_F(Fracture, ACollapseTumblesOutOfTheFootRaisesDustAndLeavesAPile) {
  engine::GameObject& ground = engine.CreateObject("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>().SetSize({200, 1, 200});
  GameObject& tower = engine.CreateObject("Tower");
  // Centred at 15 and 30 high, the block stands with its foot at height 0, where the pile is
  // expected later.
  GameObject& block = Crate("Block", {0, 15, 0}, {10, 30, 10}, stone);
  block.transform().SetParent(&tower.transform());
  GameObject& sign = engine.CreateObject("Sign");
  sign.transform().SetParent(&tower.transform());
  // The sign is never given the stone material, so a piece made from it would fail the material
  // check below.
  sign.AddComponent<engine::MeshRenderer>().SetShape(engine::PrimitiveShape::Quad);

  MeshFracturer& fracturer = MeshFracturer::Instance(engine);
  const auto pieces = fracturer.Collapse(tower);
  EXPECT_FALSE(tower.activeSelf());
  ASSERT_GE(pieces.size(), 12u);
  EXPECT_LE(static_cast<int>(pieces.size()), fracturer.collapsePieces);
  for (const auto& p : pieces) {
    EXPECT_EQ(p->GetComponent<engine::MeshRenderer>()->material().get(), &stone)
        << "the flat sign gives no pieces";
    EXPECT_NE(p->GetComponent<Rigidbody>(), nullptr);
  }
  EXPECT_GT(engine.Service<engine::ParticlePool>().aliveCount(), 30u) << "dust";

  // The pile is an object of its own, found by the name of the collapsed object with " Wreck"
  // added, and does not count among the returned pieces.
  GameObject* pile = engine.Find("Tower Wreck");
  ASSERT_NE(pile, nullptr);
  EXPECT_NEAR(pile->transform().position().y, 0, 1e-3f) << "at the foot";
  EXPECT_GE(pile->transform().children().size(), 3u);

  // The pieces come down into a heap before they fade.
  auto highest = [&] {
    float y = 0;
    for (const auto& p : pieces)
      y = std::max(y, p->transform().position().y);
    return y;
  };
  // Taken before any frame has run, while the pieces still fill the shape of the tower.
  const float top = highest();
  engine.AdvanceSeconds(3.5);
  EXPECT_LT(highest(), top * 0.4f);
  // A further whole lifetime, on top of the 3.5 seconds already gone, takes the pieces past their
  // end; the pile is not bound to that lifetime.
  engine.AdvanceSeconds(fracturer.fragmentLifetime);
  EXPECT_EQ(fracturer.aliveCount(), 0u);
  EXPECT_NE(engine.Find("Tower Wreck"), nullptr) << "the pile stays";
}

struct BreakCase {
  const char* name;
  // Chooses both the operation to run and the speed setting it is held against.
  bool explode;
};

class Breaking : public Fracture, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(Breaking, FragmentsStartAtTheSpeedOfTheOperation) {
  GameObject& crate = Crate("Crate", {0, 1, 0}, {1, 1, 1}, stone);
  MeshFracturer& fracturer = MeshFracturer::Instance(engine);
  const auto fragments = GetParam().explode ? fracturer.Explode(crate) : fracturer.Shatter(crate);
  const float expected = GetParam().explode ? fracturer.explodeSpeed : fracturer.shatterSpeed;
  ASSERT_FALSE(fragments.empty());
  EXPECT_FALSE(crate.activeSelf());
  // No frame has run since the break, so gravity and contacts have not yet changed the launch
  // speed.
  for (const auto& f : fragments)
    EXPECT_NEAR(f->GetComponent<Rigidbody>()->velocity().magnitude(), expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Operations, Breaking,
                         ::testing::Values(BreakCase{"Explode", true}, BreakCase{"Shatter", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Fracture, AnObjectWithABoxOfItsOwnComesDownAsThatBoxInItsLargestPartsLook) {
  // A building: its collider is the whole of it; a shop front stands proud of the walls.
  GameObject& shop = engine.CreateObject("Shop");
  shop.transform().SetPosition({0, 0, 0});
  auto& box = shop.AddComponent<engine::BoxCollider>();
  // Size and centre put the box at -4 to 4 along x and z and 0 to 12 in height, which are the
  // bounds checked for the pieces below.
  box.SetCenter({0, 6, 0});
  box.SetSize({8, 12, 8});
  Crate("Walls", {0, 6, 0}, {8, 12, 8}, stone).transform().SetParent(&shop.transform());
  // At 8.4 wide the front reaches 4.2 from the middle, 0.2 beyond the box. Its volume of about 212
  // is well below the 768 of the walls, so the pieces must look like the walls.
  Crate("Front", {0, 1.5f, 0}, {8.4f, 3, 8.4f}, glass).transform().SetParent(&shop.transform());

  const auto pieces = MeshFracturer::Instance(engine).Collapse(shop);
  ASSERT_FALSE(pieces.empty());
  for (const auto& p : pieces) {
    EXPECT_EQ(p->GetComponent<engine::MeshRenderer>()->material().get(), &stone);
    const Vector3 at = p->transform().position();
    EXPECT_LE(std::abs(at.x), 4);
    EXPECT_LE(std::abs(at.z), 4);
    EXPECT_GE(at.y, 0);
    EXPECT_LE(at.y, 12);
  }
  // Nothing started inside anything else: after a moment no piece has been thrown up.
  engine.AdvanceSeconds(0.5);
  // Pieces that overlapped at the start would be pushed apart by the physics, and some could rise
  // above the roof at 12.
  for (const auto& p : pieces)
    EXPECT_LT(p->transform().position().y, 12);
}

TEST_F(Fracture, ASceneFracturerIsTheSharedInstanceAndEachPartKeepsItsMaterial) {
  GameObject& holder = engine.CreateObject("Fracturing");
  MeshFracturer& placed = holder.AddComponent<MeshFracturer>();
  // One piece per axis turns each part into a single piece, so the number of pieces equals the
  // number of parts used.
  placed.fragmentsPerAxis = 1;
  // The fracturer placed in the scene has to be there before the first call to Instance, which
  // then returns it with its settings.
  ASSERT_EQ(&MeshFracturer::Instance(engine), &placed);

  GameObject& shop = Crate("Shop", {0, 3, 0}, {4, 3, 4}, stone);
  GameObject& window = Crate("Window", {0, 3, 2.1f}, {2, 1, 0.1f}, glass);
  window.transform().SetParent(&shop.transform());
  GameObject& hidden = Crate("Hidden", {0, 3, 0}, {1, 1, 1}, glass);
  hidden.transform().SetParent(&shop.transform());
  // An inactive part must add no piece; otherwise three would come back below instead of two.
  hidden.SetActive(false);

  const auto fragments = MeshFracturer::Instance(engine).Explode(shop);
  ASSERT_EQ(fragments.size(), 2u) << "one piece per visible part";
  EXPECT_EQ(fragments[0]->GetComponent<engine::MeshRenderer>()->material().get(), &stone);
  EXPECT_EQ(fragments[1]->GetComponent<engine::MeshRenderer>()->material().get(), &glass);
  // The window hangs under a shop scaled by {4, 3, 4}, yet its piece has the window's size in the
  // world, not one multiplied by the parent's scale.
  EXPECT_TRUE(engine::Approximately(fragments[1]->transform().localScale(), {2, 1, 0.1f}, 1e-4f));
}

// Explodes its own object when something tagged "Player" runs into it.
class ExplodeOnTouch : public engine::Behaviour {
  SB_COMPONENT(ExplodeOnTouch, engine::Behaviour)
 public:
  // Runs while contacts are being reported, so the break deactivates one of the touching objects
  // and adds new bodies in the middle of that call.
  void OnCollisionEnter(const engine::Collision& c) override {
    if (c.gameObject && c.gameObject->CompareTag("Player"))
      MeshFracturer::Instance(engine()).Explode(gameObject());
  }
};
SB_DEFINE_COMPONENT(ExplodeOnTouch);

TEST_F(Fracture, ExplodingInsideAContactCallIsSafe) {
  GameObject& barrel = Crate("Barrel", {0, 0, 0}, {1, 1, 1}, stone);
  barrel.AddComponent<ExplodeOnTouch>();
  // The player alone has a body and falls onto the fixed barrel. The gap is 3 - 0.5 - 0.5 = 2
  // units, which it crosses well within the 1.5 seconds.
  GameObject& player = Crate("Player", {0, 3, 0}, {1, 1, 1}, glass, true);
  player.SetTag("Player");
  engine.AdvanceSeconds(1.5);

  EXPECT_FALSE(barrel.activeSelf());
  EXPECT_NE(engine.Find("Barrel Fragment"), nullptr);
  // The log is read too, so that a failure reported there fails the test even when the barrel
  // broke as expected.
  EXPECT_FALSE(engine.log().Contains("failed"));
}

}  // namespace
