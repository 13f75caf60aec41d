// The generated art files read as the game reads them: every model through tinygltf, every
// picture through the engine's decoder, with the node, joint and clip names docs/art.md gives.
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/net/texture_decoder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = SB_ASSETS_DIR;
// The same 64 that the model reader names when it refuses a joint index. A skin with exactly 64
// joints passes the check below.
constexpr size_t kMaxJoints = 64;

// Walks all subfolders and compares the extension exactly, dot and letter case included. A folder
// that does not exist gives an empty list rather than an exception, so a caller that loops over
// the result has to check that it is not empty, or the test would pass without reading a single
// file.
std::vector<fs::path> FilesUnder(const fs::path& dir, const std::string& extension) {
  std::vector<fs::path> out;
  if (!fs::exists(dir)) return out;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().extension() == extension)
      out.push_back(entry.path());
  // Directory iteration has no fixed order; sorting keeps the order of failures the same from run
  // to run.
  std::sort(out.begin(), out.end());
  return out;
}

// Parses one .glb. A failed load is recorded with EXPECT and the model is returned anyway, so
// callers start with ASSERTs on its contents. A warning from the loader fails the test just as an
// error does.
tinygltf::Model Load(const fs::path& file) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string error, warning;
  const bool ok = loader.LoadBinaryFromFile(&model, &error, &warning, file.string());
  EXPECT_TRUE(ok) << file << ": " << error;
  EXPECT_EQ(warning, "") << file;
  return model;
}

// Byte range an accessor reads, checked against its view and the buffer.
void ExpectAccessorInside(const tinygltf::Model& model, int index, const std::string& where) {
  // The ASSERT macros return from the function they stand in, which is why this helper returns
  // void and checks the index before using it.
  ASSERT_GE(index, 0) << where;
  ASSERT_LT(static_cast<size_t>(index), model.accessors.size()) << where;
  const auto& accessor = model.accessors[index];
  // at() throws for a view or buffer that does not exist, including the -1 tinygltf stores when a
  // reference is absent, and gtest reports the exception as a failure.
  const auto& view = model.bufferViews.at(accessor.bufferView);
  const auto& buffer = model.buffers.at(view.buffer);
  const size_t element =
      static_cast<size_t>(tinygltf::GetComponentSizeInBytes(accessor.componentType) *
                          tinygltf::GetNumComponentsInType(accessor.type));
  // A byteStride of 0 means the elements are packed, so the step is then the element's own size.
  const size_t stride = view.byteStride ? view.byteStride : element;
  // The last element needs room only for itself, not for a whole stride. Three packed VEC3 floats
  // end at 12 * 2 + 12 = 36; interleaved at stride 32 from offset 12 they end at 12 + 32 * 2 + 12
  // = 88.
  const size_t end = accessor.byteOffset + stride * (accessor.count - 1) + element;
  EXPECT_LE(end, view.byteLength) << where;
  EXPECT_LE(view.byteOffset + view.byteLength, buffer.data.size()) << where;
}

// Largest vertex index in an index accessor, or 0 when it has no elements. It reads the raw bytes
// with no bounds checks of its own, so the accessor must have gone through ExpectAccessorInside
// first. Elements are taken as packed, and a component type other than the two tested is read as
// single bytes.
size_t MaxIndex(const tinygltf::Model& model, int index) {
  const auto& accessor = model.accessors[index];
  const auto& view = model.bufferViews[accessor.bufferView];
  const unsigned char* data =
      model.buffers[view.buffer].data.data() + view.byteOffset + accessor.byteOffset;
  size_t best = 0;
  for (size_t i = 0; i < accessor.count; ++i) {
    size_t value = 0;
    if (accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT)
      value = reinterpret_cast<const uint16_t*>(data)[i];
    else if (accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
      value = reinterpret_cast<const uint32_t*>(data)[i];
    else
      value = data[i];
    best = std::max(best, value);
  }
  return best;
}

// Returns the first node with that name, or null. The pointer leads into model.nodes, so it lasts
// only as long as the model does.
const tinygltf::Node* FindNode(const tinygltf::Model& model, const std::string& name) {
  for (const auto& node : model.nodes)
    if (node.name == name) return &node;
  return nullptr;
}

TEST(ArtFiles, EveryModelIsSoundGltf) {
  const auto files = FilesUnder(kAssets / "models", ".glb");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const tinygltf::Model model = Load(file);
    ASSERT_EQ(model.scenes.size(), 1u);
    ASSERT_EQ(model.buffers.size(), 1u);
    for (const auto& mesh : model.meshes) {
      for (const auto& primitive : mesh.primitives) {
        EXPECT_EQ(primitive.mode, TINYGLTF_MODE_TRIANGLES) << mesh.name;
        EXPECT_GE(primitive.material, 0) << mesh.name;
        for (const char* attribute : {"POSITION", "NORMAL", "TEXCOORD_0"}) {
          ASSERT_TRUE(primitive.attributes.count(attribute)) << mesh.name << " " << attribute;
          ExpectAccessorInside(model, primitive.attributes.at(attribute), mesh.name);
        }
        // Every attribute accessor has been checked by now, so the POSITION count can stand for
        // the primitive's number of vertices.
        const auto vertices = model.accessors[primitive.attributes.at("POSITION")].count;
        ExpectAccessorInside(model, primitive.indices, mesh.name);
        // Strictly less, because indices start at 0: with 24 vertices the highest valid index is
        // 23.
        EXPECT_LT(MaxIndex(model, primitive.indices), vertices) << mesh.name;
        // A triangle list takes three indices per face; a remainder would leave an incomplete
        // triangle at the end.
        EXPECT_EQ(model.accessors[primitive.indices].count % 3, 0u) << mesh.name;
      }
    }
    for (const auto& skin : model.skins) {
      EXPECT_LE(skin.joints.size(), kMaxJoints);
      ExpectAccessorInside(model, skin.inverseBindMatrices, skin.name);
      // One inverse bind matrix belongs to each joint, paired by position in the two lists.
      EXPECT_EQ(model.accessors[skin.inverseBindMatrices].count, skin.joints.size());
    }
    for (const auto& animation : model.animations) {
      for (const auto& channel : animation.channels) {
        EXPECT_GE(channel.target_node, 0) << animation.name;
        EXPECT_LT(static_cast<size_t>(channel.target_node), model.nodes.size()) << animation.name;
        const auto& sampler = animation.samplers.at(channel.sampler);
        ExpectAccessorInside(model, sampler.input, animation.name);
        ExpectAccessorInside(model, sampler.output, animation.name);
        // One output value per key time, as linear and step sampling need. Cubic spline tracks
        // store three outputs per key and would fail here.
        EXPECT_EQ(model.accessors[sampler.input].count, model.accessors[sampler.output].count)
            << animation.name;
      }
    }
  }
}

TEST(ArtFiles, GorillasCarryTheNamedSkeletonAndClips) {
  // Order counts as well as names, because the comparison is between vectors: a vertex refers to a
  // joint by its position in the skin's list.
  const std::vector<std::string> joints = {
      "Hips",      "Spine",  "Chest",      "Neck",       "Head",      "Shoulder_L", "UpperArm_L",
      "ForeArm_L", "Hand_L", "Shoulder_R", "UpperArm_R", "ForeArm_R", "Hand_R",     "Thigh_L",
      "Shin_L",    "Foot_L", "Thigh_R",    "Shin_R",     "Foot_R"};
  // Clip lengths in seconds.
  const std::map<std::string, double> clips = {
      {"Idle", 2.0},           {"Walk", 1.0},      {"Sprint", 0.6},    {"Roll", 0.8},
      {"Jump", 1.0},           {"Combo", 0.9},     {"Punch", 0.6},     {"Boxing", 0.8},
      {"PowerShockwave", 1.0}, {"PowerBeam", 0.9}, {"PowerSlam", 0.7}, {"Hit", 0.4},
      {"Death", 1.6}};
  for (const char* name : {"silverback", "blackback", "goldback", "lavaback"}) {
    SCOPED_TRACE(name);
    const tinygltf::Model model =
        Load(kAssets / "models" / ("gorilla_" + std::string(name) + ".glb"));
    ASSERT_EQ(model.skins.size(), 1u);
    std::vector<std::string> names;
    // The skin lists node indices, so they are turned into names before comparing.
    for (int j : model.skins[0].joints)
      names.push_back(model.nodes[j].name);
    EXPECT_EQ(names, joints);
    const tinygltf::Node* body = FindNode(model, "GorillaBody");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->skin, 0);
    ASSERT_EQ(model.materials.size(), 1u);
    EXPECT_EQ(model.materials[0].name, "GorillaSkin");
    EXPECT_GE(model.materials[0].pbrMetallicRoughness.baseColorTexture.index, 0);
    // It stands inside the gameplay scene's capsule: base on the ground, at most 4 m tall.
    const auto& position =
        model.accessors[model.meshes[body->mesh].primitives[0].attributes.at("POSITION")];
    // These are the bounds written in the accessor, in the mesh's own space; no vertex is read and
    // no node or joint transform is applied.
    EXPECT_NEAR(position.minValues[1], 0.0, 1e-3);
    EXPECT_LE(position.maxValues[1], 4.0);
    std::map<std::string, double> lengths;
    for (const auto& animation : model.animations) {
      // A clip lasts until the latest key of its tracks, taken from the maximum of each time
      // accessor: tracks ending at 0.5 and 0.6 make a clip of 0.6.
      double end = 0;
      for (const auto& sampler : animation.samplers)
        end = std::max(end, model.accessors[sampler.input].maxValues[0]);
      lengths[animation.name] = end;
    }
    // Equal sizes together with the lookup of every expected name below mean the two sets of names
    // match, so an extra clip fails too.
    ASSERT_EQ(lengths.size(), clips.size());
    for (const auto& [clip, length] : clips) {
      ASSERT_TRUE(lengths.count(clip)) << clip;
      EXPECT_NEAR(lengths[clip], length, 1e-3) << clip;
    }
  }
}

TEST(ArtFiles, VehiclesHaveTheirMovingPartsAsNodes) {
  struct Expected {
    std::string file;
    std::vector<std::string> nodes;
  };
  const std::vector<std::string> wheels = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  const std::vector<Expected> table = {
      {"traffic_hatchback.glb", wheels},
      {"traffic_saloon.glb", wheels},
      {"traffic_van.glb", wheels},
      {"traffic_bus.glb", wheels},
      {"police_car.glb",
       {"WheelFL", "WheelFR", "WheelRL", "WheelRR", "LightBar", "LightRed", "LightBlue"}},
      {"police_heli.glb", {"Body", "MainRotor", "TailRotor", "LightRed", "LightBlue"}},
      {"drive_car_red.glb", {"Body", "Wheels", "FrontLeft", "FrontRight", "RearLeft", "RearRight"}},
      {"police_station.glb", {"Block", "Siren", "SirenRed", "SirenBlue", "Flag", "Sign_N"}},
      {"police_station_target.glb", {"Block", "Siren", "Flag", "TargetTrim", "TargetSign_N"}},
      {"target_marker.glb", {"Arrow", "Beam"}},
  };
  for (const auto& expected : table) {
    SCOPED_TRACE(expected.file);
    const tinygltf::Model model = Load(kAssets / "models" / expected.file);
    for (const auto& name : expected.nodes)
      EXPECT_NE(FindNode(model, name), nullptr) << name;
    // A wheel is a disc across the car: thin along X, round in Y and Z.
    for (const auto& mesh : model.meshes) {
      // A model without a mesh of this name skips the shape checks and is held only to its node
      // names.
      if (mesh.name != "Wheel") continue;
      const auto& position = model.accessors[mesh.primitives[0].attributes.at("POSITION")];
      const double x = position.maxValues[0] - position.minValues[0];
      const double y = position.maxValues[1] - position.minValues[1];
      const double z = position.maxValues[2] - position.minValues[2];
      EXPECT_LT(x, y);
      // The tolerance is in model units: 0.70 by 0.74 passes, 0.70 by 0.76 does not.
      EXPECT_NEAR(y, z, 0.05);
    }
  }
  // The two lights of a light bar flash apart, so each has its own material.
  const tinygltf::Model police = Load(kAssets / "models" / "police_car.glb");
  // Follows a node to its mesh and gives the material index of the first primitive, so two lights
  // sharing one material entry compare equal and fail.
  const auto material = [&](const std::string& node) {
    return police.meshes[FindNode(police, node)->mesh].primitives[0].material;
  };
  EXPECT_NE(material("LightRed"), material("LightBlue"));
}

TEST(ArtFiles, EveryPictureDecodes) {
  std::vector<fs::path> files = FilesUnder(kAssets / "pictures", ".png");
  const auto textures = FilesUnder(kAssets / "models" / "textures", ".png");
  files.insert(files.end(), textures.begin(), textures.end());
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto decoded = engine::DecodeTexture(bytes, 1 << 20);
    ASSERT_NE(decoded.texture, nullptr) << decoded.error;
    // The shorter side is held to the lower limit and the longer one to the upper: 32 x 512
    // passes, 16 x 64 fails.
    EXPECT_GE(std::min(decoded.texture->width(), decoded.texture->height()), 32);
    EXPECT_LE(std::max(decoded.texture->width(), decoded.texture->height()), 512);
  }
  // The scenes' picture lists: six profile pictures, one picture and one blueprint per gorilla.
  EXPECT_EQ(FilesUnder(kAssets / "pictures" / "profile", ".png").size(), 6u);
  // Exact counts, so adding or removing a gorilla picture means changing these numbers too.
  EXPECT_EQ(FilesUnder(kAssets / "pictures" / "gorillas", ".png").size(), 4u);
  EXPECT_EQ(FilesUnder(kAssets / "pictures" / "blueprints", ".png").size(), 4u);
}

}  // namespace
