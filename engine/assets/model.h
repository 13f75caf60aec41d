#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

// One corner of a model's triangle, in the scene's axes. Joints index the skin's joint list; the
// four weights add up to 1 on a skinned mesh and are all 0 on a rigid one.
struct ModelVertex {
  std::array<float, 3> position{};
  std::array<float, 3> normal{0, 1, 0};
  std::array<float, 2> uv{};
  std::array<uint16_t, 4> joints{};
  std::array<float, 4> weights{};
};

// Triangles in one material, wound as the primitive shapes are: the cross product of (b - a)
// and (c - a) points out of the surface.
struct ModelPrimitive {
  std::vector<ModelVertex> vertices;
  std::vector<uint32_t> indices;
  int material = -1;  // into Model::materials(); -1 for a plain white surface
  bool skinned = false;
};

struct ModelMesh {
  std::string name;
  std::vector<ModelPrimitive> primitives;
};

// A surface: its colour (times its picture, if any) and the light it gives off (times its
// emissive picture, if any). `blinkRate` flashes the light that many times a second, starting
// `blinkPhase` of a period late; a `nightLight` surface glows only in the dark (lit windows).
struct ModelMaterial {
  std::string name;
  Color baseColor{1, 1, 1, 1};
  int texture = -1;  // into Model::textures()
  Color emission{0, 0, 0, 1};
  int emissionTexture = -1;
  float blinkRate = 0;
  float blinkPhase = 0;
  bool nightLight = false;
};

// A node's placement relative to its parent.
struct NodePose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale{1, 1, 1};
};

struct ModelNode {
  std::string name;
  int parent = -1;
  NodePose rest;
  int mesh = -1;
  int skin = -1;
};

// Joints are nodes; a joint's matrix is its node's placement in the model times its inverse
// bind matrix (column-major, as the renderer's matrices).
struct ModelSkin {
  std::vector<int> joints;
  std::vector<std::array<float, 16>> inverseBind;
};

// How one node's position, rotation or scale changes over a clip: keys at `times` (seconds),
// three values a key for position and scale, four (x, y, z, w) for rotation.
struct ModelChannel {
  enum class Path { Position, Rotation, Scale };
  int node = 0;
  Path path = Path::Rotation;
  bool step = false;
  std::vector<float> times;
  std::vector<float> values;
};

struct ModelClip {
  std::string name;
  float duration = 0;
  std::vector<ModelChannel> channels;
};

// A model read from a glTF 2.0 binary file (.glb) below the asset folder: meshes, materials,
// pictures, a node tree, skins and animation clips. glTF's right-handed axes are mirrored across
// x into the scene's, so a model facing +z in the file faces +z in the scene. The file must carry
// everything inside it (no outside files).
//   {"type": "Model", "name": "Gorilla", "file": "models/gorilla.glb"}
class Model final : public Object {
  SB_RECORD();

 public:
  static constexpr const char* kTypeName = "Model";
  static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
  static constexpr int kMaxJointsPerSkin = 64;

  SB_FIELD(std::string, name);
  SB_FIELD(std::string, file);

  // Reads `file`; returns the problem, or an empty string once the model is in.
  std::string LoadFiles(const std::filesystem::path& root);
  // Reads a .glb held in memory, `source` naming it in the problem returned.
  std::string Read(std::string_view bytes, const std::string& source);

  const std::vector<ModelMesh>& meshes() const { return meshes_; }
  const std::vector<ModelMaterial>& materials() const { return materials_; }
  const std::vector<std::shared_ptr<Texture2D>>& textures() const { return textures_; }
  const std::vector<ModelNode>& nodes() const { return nodes_; }
  // Node indices with every parent before its children.
  const std::vector<int>& nodeOrder() const { return order_; }
  const std::vector<ModelSkin>& skins() const { return skins_; }
  const std::vector<ModelClip>& clips() const { return clips_; }
  // The clip of that name, or -1.
  int FindClip(std::string_view clipName) const;
  int FindNode(std::string_view nodeName) const;
  // A sphere around the model at rest, in its own space.
  Vector3 boundsCenter() const { return boundsCenter_; }
  // The box around the model at rest, across each axis.
  Vector3 boundsSize() const { return boundsSize_; }
  float boundsRadius() const { return boundsRadius_; }

  // Every node at rest.
  void RestPose(std::vector<NodePose>& pose) const;
  // Sets the nodes the clip moves to where they are `time` seconds in (wrapped round when
  // `loop`, else held at the end); other nodes keep what `pose` holds.
  void SampleClip(int clip, float time, bool loop, std::vector<NodePose>& pose) const;

 private:
  void Clear();
  void FindBounds();

  std::vector<ModelMesh> meshes_;
  std::vector<ModelMaterial> materials_;
  std::vector<std::shared_ptr<Texture2D>> textures_;
  std::vector<ModelNode> nodes_;
  std::vector<int> order_;
  std::vector<ModelSkin> skins_;
  std::vector<ModelClip> clips_;
  Vector3 boundsCenter_;
  float boundsRadius_ = 0;
  Vector3 boundsSize_;
};

// Blends two poses node by node: `t` 0 gives `a`, 1 gives `b`.
void BlendPoses(const std::vector<NodePose>& a, const std::vector<NodePose>& b, float t,
                std::vector<NodePose>& out);

}  // namespace engine
