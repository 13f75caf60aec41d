/*
 * Builds a tiny .glb in memory and puts the engine's model reader, manifest loading, animator and
 * asset store to work on it and on small textures. The bytes go straight into Model::Read, or to
 * disk and through a manifest, or into an engine whose Animator plays the clip. Many expected
 * numbers follow from the data in SkinnedTriangle, so a change there moves them. Model::Read
 * reports a problem as returned text, empty on success, while a refused manifest throws
 * SceneFileError. The animator tests run Engine::Frame after each change before they look at the
 * state playing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/model.h"
#include "engine/assets/texture.h"
#include "engine/core/engine.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/renderer.h"
#include "engine/scenefile/scene_file_error.h"
#include "engine/scenefile/scene_files.h"
#include "tests/engine/settings/scratch_dir.h"

namespace {

// A glTF binary put together by hand: a JSON chunk and a BIN chunk.
std::string Glb(std::string json, std::string bin) {
  // Chunks have to end on a 4-byte boundary. Spaces keep the JSON valid, and the BIN chunk is
  // filled with zeros.
  while (json.size() % 4)
    json += ' ';
  while (bin.size() % 4)
    bin += '\0';
  std::string out = "glTF";
  // Copies the number in the host's byte order, which matches the format's little-endian words on
  // a little-endian machine.
  auto word = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  word(2);
  // Whole file length: a 12-byte header plus 8 bytes of length and type before each chunk. Padded
  // JSON of 1000 bytes and a BIN of 144 give 12 + 8 + 1000 + 8 + 144 = 1172.
  word(static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
  word(static_cast<uint32_t>(json.size()));
  word(0x4E4F534A);
  out += json;
  word(static_cast<uint32_t>(bin.size()));
  word(0x004E4942);
  out += bin;
  return out;
}

// Appends the raw bytes of each value. Callers name T outright, since it sets the width: plain
// literals would otherwise be deduced as int and shift every offset after them.
template <class T>
void Put(std::string& bin, std::initializer_list<T> values) {
  for (T v : values)
    bin.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// One skinned triangle over two joints (Hips, and Arm above it), and a clip that turns the arm
// 90 degrees about z over a second. `jointOfThirdCorner` lets a test name a joint too far.
std::string SkinnedTriangle(uint8_t jointOfThirdCorner = 1) {
  // The byte offsets in the JSON are written by hand from these blocks: 0, 36, 48, 96, 104 and
  // 112, ending at 144. Resizing or reordering a block means changing the views and the buffer
  // length with it.
  std::string bin;
  Put<float>(bin, {1, 0, 0, 0, 1, 0, 0, 0, 1});                              // positions, 36 bytes
  // Joint numbers are positions in the skin's list, not node indices: 0 is node 2, Hips, and 1 is
  // node 3, Arm.
  Put<uint8_t>(bin, {0, 0, 0, 0, 1, 0, 0, 0, jointOfThirdCorner, 0, 0, 0});  // joints, 12
  Put<float>(bin, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});                     // weights, 48
  // The fourth index is no part of the triangle; it moves the key times to 104, a multiple of 4,
  // while the view stays 6 bytes long.
  Put<uint16_t>(bin, {0, 1, 2, 0});                                          // indices (padded), 8
  Put<float>(bin, {0, 1});                                                   // key times, 8
  // A turn of 90 degrees about z has z = sin 45 and w = cos 45, both sqrt(0.5). The first key is
  // the identity.
  const float h = std::sqrt(0.5f);
  Put<float>(bin, {0, 0, 0, 1, 0, 0, h, h});  // rotations, 32
  const std::string json = R"({
    "asset": {"version": "2.0"},
    "buffers": [{"byteLength": 144}],
    "bufferViews": [
      {"buffer": 0, "byteOffset": 0, "byteLength": 36},
      {"buffer": 0, "byteOffset": 36, "byteLength": 12},
      {"buffer": 0, "byteOffset": 48, "byteLength": 48},
      {"buffer": 0, "byteOffset": 96, "byteLength": 6},
      {"buffer": 0, "byteOffset": 104, "byteLength": 8},
      {"buffer": 0, "byteOffset": 112, "byteLength": 32}],
    "accessors": [
      {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
       "min": [0, 0, 0], "max": [1, 1, 1]},
      {"bufferView": 1, "componentType": 5121, "count": 3, "type": "VEC4"},
      {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC4"},
      {"bufferView": 3, "componentType": 5123, "count": 3, "type": "SCALAR"},
      {"bufferView": 4, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1]},
      {"bufferView": 5, "componentType": 5126, "count": 2, "type": "VEC4"}],
    "materials": [{"name": "Skin", "pbrMetallicRoughness": {"baseColorFactor": [0.2, 0.2, 0.2, 1]},
                   "emissiveFactor": [1, 0, 0], "extras": {"blinkRate": 2}}],
    "meshes": [{"name": "Body", "primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 1,
                "WEIGHTS_0": 2}, "indices": 3, "material": 0}]}],
    "skins": [{"name": "Skeleton", "joints": [2, 3]}],
    "nodes": [
      {"name": "Root", "children": [1, 2]},
      {"name": "BodyMesh", "mesh": 0, "skin": 0},
      {"name": "Hips", "translation": [1, 0, 0], "children": [3]},
      {"name": "Arm", "translation": [0, 1, 0]}],
    "animations": [{"name": "Wave", "samplers": [{"input": 4, "output": 5}],
                    "channels": [{"sampler": 0, "target": {"node": 3, "path": "rotation"}}]}],
    "scenes": [{"nodes": [0]}], "scene": 0
  })";
  return Glb(json, bin);
}

TEST(ModelFile, ReadsMeshesSkinsAndClipsInTheScenesAxes) {
  engine::Model model;
  ASSERT_EQ(model.Read(SkinnedTriangle(), "test.glb"), "");
  ASSERT_EQ(model.nodes().size(), 4u);
  // Parents before children.
  std::vector<int> seen;
  for (int i : model.nodeOrder()) {
    const int parent = model.nodes()[static_cast<size_t>(i)].parent;
    if (parent >= 0) {
      // For a node with a parent, that parent must already have come up in the order.
      EXPECT_NE(std::find(seen.begin(), seen.end(), parent), seen.end());
    }
    seen.push_back(i);
  }
  // Mirrored across x: positions, translations, and the windings turned back.
  const engine::ModelPrimitive& triangle = model.meshes()[0].primitives[0];
  EXPECT_FLOAT_EQ(triangle.vertices[0].position[0], -1);
  EXPECT_FLOAT_EQ(model.nodes()[2].rest.position.x, -1);
  // Mirroring one axis flips the side a triangle faces; swapping its last two corners, 0 1 2 to 0
  // 2 1, flips it back.
  EXPECT_EQ(triangle.indices, (std::vector<uint32_t>{0, 2, 1}));
  EXPECT_TRUE(triangle.skinned);
  // The vertex keeps the position in the skin's list, and the list checked next holds node
  // indices, so 1 leads to node 3.
  EXPECT_EQ(triangle.vertices[2].joints[0], 1);
  EXPECT_EQ(model.skins()[0].joints, (std::vector<int>{2, 3}));
  EXPECT_FLOAT_EQ(model.materials()[0].blinkRate, 2);
  EXPECT_FLOAT_EQ(model.materials()[0].emission.r, 1);

  const int wave = model.FindClip("Wave");
  ASSERT_EQ(wave, 0);
  EXPECT_FLOAT_EQ(model.clips()[0].duration, 1);
  std::vector<engine::NodePose> pose;
  // The clip has a channel only for the rotation of node 3, so the pose is filled with the rest
  // values before sampling.
  model.RestPose(pose);
  // Half way: 45 degrees, about z turned the other way round by the mirror.
  model.SampleClip(wave, 0.5f, false, pose);
  // The w of a unit quaternion is the cosine of half the angle: 0.924 is cos 22.5, which gives 45
  // degrees.
  const float angle = 2 * std::acos(pose[3].rotation.w) * 180 / 3.14159265f;
  EXPECT_NEAR(angle, 45, 0.1);
  EXPECT_LT(pose[3].rotation.z, 0);
  // Looping wraps round; a one-shot holds its end.
  std::vector<engine::NodePose> looped = pose, held = pose;
  // On a clip of one second, 1.5 wraps to 0.5, the time sampled above.
  model.SampleClip(wave, 1.5f, true, looped);
  EXPECT_NEAR(looped[3].rotation.w, pose[3].rotation.w, 1e-5);
  model.SampleClip(wave, 7, false, held);
  EXPECT_NEAR(held[3].rotation.w, std::sqrt(0.5f), 1e-5);
}

TEST(ModelFile, BrokenFilesAreRefusedWithTheirName) {
  std::string truncated = SkinnedTriangle();
  // Takes off the 32 bytes of rotations and the 8 of key times, while the lengths in the header
  // still speak of the whole file.
  truncated.resize(truncated.size() - 40);
  std::string outOfRange = SkinnedTriangle();
  const std::string needle = R"("bufferView": 5, "componentType": 5126, "count": 2)";
  // The replacement is as long as the original, so the chunk lengths stay right and only the
  // accessor is wrong: nine VEC4 floats from byte 112 need 144 bytes, and the buffer ends at 144.
  outOfRange.replace(outOfRange.find(needle), needle.size(),
                     R"("bufferView": 5, "componentType": 5126, "count": 9)");
  const struct {
    std::string bytes;
    std::string problem;
  } cases[] = {
      {"not a model", "\"m.glb\" is not a glTF binary (.glb) file"},
      {truncated, "\"m.glb\" cannot be read"},
      {outOfRange, "\"m.glb\": accessor 5 reaches past its buffer"},
      {SkinnedTriangle(200), "\"m.glb\": mesh 'Body' names joint 200, more than 64 allowed"},
  };
  for (const auto& c : cases) {
    engine::Model model;
    const std::string problem = model.Read(c.bytes, "m.glb");
    // Only the beginning is compared, so a message may go on with further detail after the
    // expected text.
    EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem) << problem;
    // A refused file must leave no half-read nodes behind.
    EXPECT_TRUE(model.nodes().empty());
  }
}

// Every cut of a good file, and every byte of it changed, reads as a model or as a problem.
TEST(ModelFile, DamagedFilesNeverCrashTheReader) {
  const std::string good = SkinnedTriangle();
  // Stops one short of the full size, so every string read here is a real cut and has to be
  // refused.
  for (size_t length = 0; length < good.size(); ++length) {
    engine::Model model;
    EXPECT_NE(model.Read(good.substr(0, length), "cut.glb"), "") << length;
  }
  for (size_t at = 0; at < good.size(); ++at) {
    std::string damaged = good;
    // XOR with a non-zero value changes the byte whatever it was.
    damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
    engine::Model model;
    const std::string problem = model.Read(damaged, "flip.glb");
    // Some changes, such as one inside a float, still leave a readable file, so success is allowed
    // as long as the model has nodes.
    if (problem.empty()) {
      EXPECT_FALSE(model.nodes().empty());
    }
  }
}

// Members are built in the order declared: SceneFiles::Install needs both the engine and the
// folder's path, so files has to stay last.
struct ModelManifest : ::testing::Test {
  sbtest::ScratchDir dir;
  engine::Engine engine;
  engine::SceneFiles& files = engine::SceneFiles::Install(engine, dir.path());

  void Write(const std::string& name, const std::string& bytes) {
    // Opening an ofstream does not create folders, so they are made first. The temporary stream
    // closes at the end of its statement, which puts the bytes on disk before a manifest is
    // loaded.
    std::filesystem::create_directories((dir.path() / name).parent_path());
    std::ofstream(dir.path() / name, std::ios::binary) << bytes;
  }
  // Overwrites the manifest, loads it, and turns the outcome into a string that can be compared:
  // the error's text, or "accepted". Exceptions of other types pass through and fail the test.
  std::string Refusal(const std::string& manifest) {
    Write("assets.json", manifest);
    try {
      files.LoadAssets("assets.json");
    } catch (const engine::SceneFileError& ex) {
      return ex.what();
    }
    return "accepted";
  }
};

TEST_F(ModelManifest, ModelsAreDeclaredByNameAndReadFromTheirFile) {
  files.assetTypes().Add<engine::Model>();
  files.assetTypes().Add<engine::Texture2D>();
  Write("models/thing.glb", SkinnedTriangle());
  ASSERT_EQ(
      Refusal(R"({"assets": [{"type": "Model", "name": "Thing", "file": "models/thing.glb"}]})"),
      "accepted");
  const auto* model = engine.assets().Find<engine::Model>("Thing");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->nodes().size(), 4u);

  // A missing, outside or unreadable file refuses the manifest, naming the file.
  EXPECT_EQ(
      Refusal(R"({"assets": [{"type": "Model", "name": "Gone", "file": "models/gone.glb"}]})"),
      "assets.json: asset 'Gone', field 'file': \"models/gone.glb\" does not exist");
  EXPECT_EQ(
      Refusal(R"({"assets": [{"type": "Texture2D", "name": "Up", "file": "../secret.png"}]})"),
      "assets.json: asset 'Up', field 'file': \"../secret.png\" must be a path inside the "
      "asset folder");
  Write("pictures/bad.png", "not a picture");
  // The 69 characters end inside the decoder's own message, so the rest of its wording is left
  // open.
  EXPECT_EQ(
      Refusal(R"({"assets": [{"type": "Texture2D", "name": "Bad", "file": "pictures/bad.png"}]})")
          .substr(0, 69),
      "assets.json: asset 'Bad', field 'file': \"pictures/bad.png\": Cannot de");
  EXPECT_EQ(engine.assets().Find<engine::Texture2D>("Bad"), nullptr);
}

// The animator picks the first state whose conditions hold and fades into it.
TEST(AnimatorStates, PickTheFirstStateThatHoldsAndCrossFade) {
  engine::Engine engine;
  auto model = std::make_shared<engine::Model>();
  ASSERT_EQ(model->Read(SkinnedTriangle(), "test.glb"), "");
  engine.assets().Add("Thing", model);
  auto& body = engine.CreateObject("Body");
  body.AddComponent<engine::SkinnedMeshRenderer>().SetModel(model.get());
  auto& animator = body.AddComponent<engine::Animator>();
  animator.AddParameter("Attacks", engine::AnimatorParameterType::Int);
  engine::AnimatorState wave, walk, idle;
  // States are tried in list order. Wave needs its parameter to be exactly 2, Walk needs a speed,
  // and Idle has no condition, so it must come last as the fallback.
  wave.clip = "Wave", wave.parameter = "Attacks", wave.equals = 2, wave.loop = false;
  walk.clip = "Walk", walk.minSpeed = 1;
  idle.clip = "Idle";
  animator.states = {wave, walk, idle};

  engine.Frame(0.02);
  EXPECT_EQ(animator.playing(), "Idle");
  animator.SetInteger("Attacks", 2);
  engine.Frame(0.02);
  EXPECT_EQ(animator.playing(), "Wave");
  // Just after the change the pose is still mostly the last clip's (the rest pose here).
  std::vector<engine::NodePose> pose;
  animator.Pose(*model, pose);
  EXPECT_GT(pose[3].rotation.w, 0.99f);
  // A one-shot plays to its end even once its parameter is back.
  animator.SetInteger("Attacks", 0);
  // Twenty frames of 0.02 are about 0.4 of the clip's one second, so Wave is still running, with
  // the arm turned by some 36 degrees and w near 0.95.
  for (int i = 0; i < 20; ++i)
    engine.Frame(0.02);
  EXPECT_EQ(animator.playing(), "Wave");
  animator.Pose(*model, pose);
  EXPECT_LT(pose[3].rotation.w, 0.99f);
  // Forty more frames bring the total to about 1.2 seconds, past the end of the clip, and the
  // parameter is no longer 2.
  for (int i = 0; i < 40; ++i)
    engine.Frame(0.02);
  EXPECT_EQ(animator.playing(), "Idle");
  // Moving across the ground walks.
  for (int i = 0; i < 30; ++i) {
    // 0.1 per frame of 0.02 seconds is a speed of 5, well over the minSpeed of 1.
    body.transform().SetPosition(body.transform().position() + engine::Vector3{0, 0, 0.1f});
    engine.Frame(0.02);
  }
  EXPECT_EQ(animator.playing(), "Walk");
}

// Answers the animator's question with what it is told.
class Alarm : public engine::Behaviour {
  SB_COMPONENT(Alarm, engine::Behaviour)
 public:
  bool ringing = false;
  // SB_METHOD makes the function reachable by its name, which is how a state's whenTrue string
  // finds it.
  SB_METHOD(bool, Ringing)() { return ringing; }
};
SB_DEFINE_COMPONENT(Alarm);

// The first component of the source with the operation answers, also after the one that answered
// last has gone or the source has changed.
TEST(AnimatorStates, AskTheFirstComponentThatAnswersAsTheSourceIsNow) {
  engine::Engine engine;
  auto& body = engine.CreateObject("Body");
  auto& animator = body.AddComponent<engine::Animator>();
  auto& quiet = body.AddComponent<Alarm>();
  // This one rings from the start, so the first check shows that a false answer from the first
  // alarm is final and the second is not asked.
  body.AddComponent<Alarm>().ringing = true;
  engine::AnimatorState alert, idle;
  alert.clip = "Alert", alert.whenTrue = "Ringing";
  idle.clip = "Idle";
  animator.states = {alert, idle};

  engine.Frame(0.02);
  EXPECT_EQ(animator.playing(), "Idle") << "the first alarm answers";
  quiet.ringing = true;
  engine.Frame(0.02);
  EXPECT_EQ(animator.playing(), "Alert");
  quiet.ringing = false;
  engine.Frame(0.02);
  EXPECT_EQ(animator.playing(), "Idle");
  // The reference quiet must not be used after this.
  engine.Destroy(quiet);
  engine.Frame(0.02);
  engine.Frame(0.02);
  EXPECT_EQ(animator.playing(), "Alert") << "the second answers once the first is gone";

  auto& other = engine.CreateObject("Other");
  other.AddComponent<Alarm>();
  // Until now no source was set and the animator's own object answered. The alarm left there still
  // rings, so Idle can only come from the new source.
  animator.states[0].source = engine::Ref<engine::GameObject>(other);
  engine.Frame(0.02);
  EXPECT_EQ(animator.playing(), "Idle") << "the new source's alarm answers";
  // The name changes while the alarm starts ringing, so an answer still taken from the earlier
  // lookup would show up as Alert.
  animator.states[0].whenTrue = "Nothing";
  other.GetComponent<Alarm>()->ringing = true;
  engine.Frame(0.02);
  EXPECT_EQ(animator.playing(), "Idle") << "no component has that operation";
}

TEST(AssetStoreTextures, AreVisitedByTypeAndLetTheirPixelsGoKeepingTheirSize) {
  engine::AssetStore store;
  // Four bytes per pixel: 2 x 1 x 4 = 8 here, and 4 for the single pixel of Dot.
  store.Add("Coin", std::make_shared<engine::Texture2D>(2, 1, std::vector<uint8_t>(8, 255)));
  store.Add("Thing", std::make_shared<engine::Model>());
  store.Add("Dot", std::make_shared<engine::Texture2D>(1, 1, std::vector<uint8_t>(4, 9)));
  int visited = 0;
  store.ForEach<engine::Texture2D>([&](engine::Texture2D& t) {
    ++visited;
    t.ReleasePixels();
  });
  // Three assets are stored, but the Model between the textures is passed over.
  EXPECT_EQ(visited, 2);
  const engine::Texture2D& coin = *store.Find<engine::Texture2D>("Coin");
  EXPECT_TRUE(coin.pixels().empty());
  EXPECT_EQ(coin.width(), 2);
  EXPECT_EQ(coin.height(), 1);
}

}  // namespace
