// Reading a glTF 2.0 binary through tinygltf, into the model's own data in the scene's axes.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/assets/asset_file.h"
#include "engine/assets/model.h"
#include "engine/net/texture_decoder.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#include <tiny_gltf.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// Thrown by the helpers below when the file's data does not hold together. Model::Read catches it,
// empties the model and returns the text as the problem, so the helpers need no error results of
// their own.
struct Broken : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Pictures inside the file go through the engine's decoder and its size limit.
bool DecodeImage(tinygltf::Image* image, const int, std::string* error, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
  // A negative size becomes an empty view, since casting it straight to size_t would give a huge
  // length.
  DecodedTexture decoded = DecodeTexture(std::string_view(reinterpret_cast<const char*>(bytes),
                                                          static_cast<size_t>(std::max(size, 0))),
                                         Texture2D::kMaxPixels);
  if (!decoded.texture) {
    if (error) *error = decoded.error;
    return false;
  }
  // Describes the pixels as four 8-bit channels whatever the picture's own format was. Model::Read
  // later checks that the pixel count agrees with width times height times 4.
  image->width = decoded.texture->width();
  image->height = decoded.texture->height();
  image->component = 4;
  image->bits = 8;
  image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  image->image = decoded.texture->pixels();
  return true;
}

// A model file carries everything inside it: nothing is looked up on disk.
bool NoFileExists(const std::string&, void*) {
  return false;
}
// The path is handed back unchanged, with no home folder or environment variable filled in.
std::string SameFilePath(const std::string& path, void*) {
  return path;
}
bool NoFileRead(std::vector<unsigned char>*, std::string* error, const std::string& path, void*) {
  if (error) *error = "refers to an outside file \"" + path + "\"";
  return false;
}
// Present only to complete the set of callbacks given to the loader; reading a model writes
// nothing.
bool NoFileWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
  return false;
}

// The values of an accessor as floats (normalised integers mapped to 0..1), `width` a element,
// with every offset checked against its buffer.
std::vector<float> ReadFloats(const tinygltf::Model& m, int index, int width) {
  // Indices come straight from the file, so the accessor, its view and the view's buffer are each
  // checked before the next is looked up through them.
  if (index < 0 || static_cast<size_t>(index) >= m.accessors.size())
    throw Broken("an accessor index is out of range");
  const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
  // The caller's `width` must match the declared type exactly, because callers split the flat
  // result by that width: 3 for positions, 2 for texture coordinates, 1 for indices.
  if (tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)) != width)
    throw Broken("accessor " + std::to_string(index) + " has " +
                 std::to_string(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type))) +
                 " components, expected " + std::to_string(width));
  if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m.bufferViews.size())
    throw Broken("accessor " + std::to_string(index) + " has no buffer view");
  const tinygltf::BufferView& view = m.bufferViews[static_cast<size_t>(a.bufferView)];
  if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= m.buffers.size())
    throw Broken("a buffer view's buffer is out of range");
  const std::vector<unsigned char>& data = m.buffers[static_cast<size_t>(view.buffer)].data;
  const int componentSize =
      tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
  if (componentSize <= 0) throw Broken("accessor " + std::to_string(index) + " has a bad type");
  const size_t element = static_cast<size_t>(componentSize) * static_cast<size_t>(width);
  // A stride of 0 means tightly packed. Three floats make an element of 12 bytes, while the same
  // element interleaved with other attributes might be 32 bytes from the next.
  const size_t stride = view.byteStride ? view.byteStride : element;
  // Besides bounding the memory used, 2^24 is the limit up to which a float holds every whole
  // number exactly, which the vertex indices read through here depend on.
  if (a.count > (1u << 24)) throw Broken("accessor " + std::to_string(index) + " is too long");
  const size_t start = view.byteOffset + a.byteOffset;
  // The view must lie within the buffer, and the last element must end within the view; earlier
  // elements then end before it. Three elements of 12 bytes at stride 16 need 2 * 16 + 12 = 44
  // bytes, not 48, as no padding has to follow the last. An accessor of no elements passes and
  // gives an empty list.
  if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset ||
      (a.count > 0 && (a.byteOffset + stride * (a.count - 1) + element > view.byteLength)))
    throw Broken("accessor " + std::to_string(index) + " reaches past its buffer");
  std::vector<float> out;
  out.reserve(a.count * static_cast<size_t>(width));
  for (size_t i = 0; i < a.count; ++i)
    for (int c = 0; c < width; ++c) {
      const unsigned char* p =
          data.data() + start + i * stride + static_cast<size_t>(c * componentSize);
      float v = 0;
      switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
          // Copied rather than read through a cast pointer, since nothing here guarantees that `p`
          // is aligned for a float. The wider integers below are copied for the same reason.
          std::memcpy(&v, p, 4);
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
          // Weights may be stored normalised, so that 255 reads as 1; joint numbers are not, so 5
          // stays 5.
          v = a.normalized ? static_cast<float>(*p) / 255.0f : static_cast<float>(*p);
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          uint16_t s = 0;
          std::memcpy(&s, p, 2);
          v = a.normalized ? static_cast<float>(s) / 65535.0f : static_cast<float>(s);
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
          uint32_t u = 0;
          std::memcpy(&u, p, 4);
          v = static_cast<float>(u);
          break;
        }
        // Signed bytes and shorts have a valid size and so get this far, but are refused here.
        default:
          throw Broken("accessor " + std::to_string(index) + " has an unsupported type");
      }
      // Infinities are refused too. One such value would carry on into bounds and poses computed
      // from it.
      if (!std::isfinite(v)) throw Broken("accessor " + std::to_string(index) + " holds NaN");
      out.push_back(v);
    }
  return out;
}

// Reads one custom value from a material's extras. A bool counts as 1 or 0, so a flag may be
// written as true or as 1; a missing key or another type, such as a string, gives `fallback`.
float Extra(const tinygltf::Value& extras, const char* key, float fallback) {
  if (!extras.IsObject() || !extras.Has(key)) return fallback;
  const tinygltf::Value& v = extras.Get(key);
  if (v.IsBool()) return v.Get<bool>() ? 1.0f : 0.0f;
  return v.IsNumber() ? static_cast<float>(v.GetNumberAsDouble()) : fallback;
}

// Across x: glTF is right-handed, the scene left-handed.
Vector3 Mirror(Vector3 v) {
  return {-v.x, v.y, v.z};
}
// Mirroring across x reverses turns about y and z but leaves turns about x alone, hence the two
// sign changes. A quarter turn about y that took +z to +x now takes +z to -x, which is what the
// mirrored points need.
Quaternion Mirror(Quaternion q) {
  return {q.x, -q.y, -q.z, q.w};
}

// Splits a column-major 4x4 matrix into position, rotation and scale, still in glTF's axes; the
// caller mirrors the result. `m` must hold 16 numbers. Column 3, at entries 12 to 14, is the
// position, and the lengths of the first three columns are the scale.
NodePose FromMatrix(const std::vector<double>& m) {
  auto column = [&](int c) {
    return Vector3{static_cast<float>(m[static_cast<size_t>(c * 4)]),
                   static_cast<float>(m[static_cast<size_t>(c * 4 + 1)]),
                   static_cast<float>(m[static_cast<size_t>(c * 4 + 2)])};
  };
  NodePose pose;
  pose.position = column(3);
  Vector3 x = column(0), y = column(1), z = column(2);
  pose.scale = {x.magnitude(), y.magnitude(), z.magnitude()};
  // Dividing by its length leaves each axis a unit vector, as the rotation formulas below require.
  // A column of length zero is left as it is to avoid dividing by zero.
  if (pose.scale.x > 0) x = x / pose.scale.x;
  if (pose.scale.y > 0) y = y / pose.scale.y;
  if (pose.scale.z > 0) z = z / pose.scale.z;
  // The rotation of an orthonormal basis (Shepperd's method).
  const float trace = x.x + y.y + z.z;
  Quaternion q;
  // Each branch divides by a component known to be well away from zero. For no rotation the trace
  // is 3, s is 4 and q is (0, 0, 0, 1). For a half turn about x the trace is -1, where this branch
  // would take the root of zero; the next one gives s = 4 and q = (1, 0, 0, 0).
  if (trace > 0) {
    const float s = std::sqrt(trace + 1) * 2;
    q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, s / 4};
  } else if (x.x > y.y && x.x > z.z) {
    const float s = std::sqrt(1 + x.x - y.y - z.z) * 2;
    q = {s / 4, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
  } else if (y.y > z.z) {
    const float s = std::sqrt(1 + y.y - x.x - z.z) * 2;
    q = {(y.x + x.y) / s, s / 4, (z.y + y.z) / s, (z.x - x.z) / s};
  } else {
    const float s = std::sqrt(1 + z.z - x.x - y.y) * 2;
    q = {(z.x + x.z) / s, (z.y + y.z) / s, s / 4, (x.y - y.x) / s};
  }
  // Removes rounding error, and any left by axes that were not quite at right angles.
  pose.rotation = q.normalized();
  return pose;
}

// Builds one primitive in the scene's axes, throwing Broken on bad data. Positions come first
// because their count sets the number of vertices that every other attribute must match.
ModelPrimitive ReadPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& p,
                             const std::string& meshName) {
  const std::string where = "mesh '" + meshName + "'";
  // The mode is -1 when the file gives none, and glTF's default is triangles.
  if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1)
    throw Broken(where + " is not made of triangles");
  auto attribute = [&](const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
  };
  const int positionIndex = attribute("POSITION");
  if (positionIndex < 0) throw Broken(where + " has no positions");
  const std::vector<float> positions = ReadFloats(m, positionIndex, 3);
  const size_t count = positions.size() / 3;
  ModelPrimitive out;
  out.material = p.material;
  if (out.material >= static_cast<int>(m.materials.size())) out.material = -1;
  out.vertices.resize(count);
  // The loops below index by vertex number without further checks, so each list must have the
  // exact length: 24 positions call for 48 texture coordinate values.
  auto sameCount = [&](const std::vector<float>& values, int width, const char* what) {
    if (values.size() != count * static_cast<size_t>(width))
      throw Broken(where + "'s " + what + " do not match its positions");
  };
  for (size_t i = 0; i < count; ++i)
    out.vertices[i].position = {-positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]};
  // Without normals each vertex keeps the default, straight up. With them, x is negated just as
  // for positions.
  if (int n = attribute("NORMAL"); n >= 0) {
    const std::vector<float> normals = ReadFloats(m, n, 3);
    sameCount(normals, 3, "normals");
    for (size_t i = 0; i < count; ++i)
      out.vertices[i].normal = {-normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]};
  }
  if (int n = attribute("TEXCOORD_0"); n >= 0) {
    const std::vector<float> uvs = ReadFloats(m, n, 2);
    sameCount(uvs, 2, "texture coordinates");
    for (size_t i = 0; i < count; ++i)
      out.vertices[i].uv = {uvs[i * 2], uvs[i * 2 + 1]};
  }
  const int jointsIndex = attribute("JOINTS_0"), weightsIndex = attribute("WEIGHTS_0");
  // Skinning needs both lists; with only one of them the primitive stays rigid and its weights
  // stay 0.
  if (jointsIndex >= 0 && weightsIndex >= 0) {
    const std::vector<float> joints = ReadFloats(m, jointsIndex, 4);
    const std::vector<float> weights = ReadFloats(m, weightsIndex, 4);
    sameCount(joints, 4, "joints");
    sameCount(weights, 4, "weights");
    out.skinned = true;
    for (size_t i = 0; i < count; ++i) {
      float total = 0;
      for (size_t k = 0; k < 4; ++k) {
        const float joint = joints[i * 4 + k];
        // Joint numbers run from 0 to 63. They are positions in a skin's joint list, not node
        // indices.
        if (joint < 0 || joint >= Model::kMaxJointsPerSkin)
          throw Broken(where + " names joint " + std::to_string(static_cast<int>(joint)) +
                       ", more than " + std::to_string(Model::kMaxJointsPerSkin) + " allowed");
        out.vertices[i].joints[k] = static_cast<uint16_t>(joint);
        // Negative weights count as 0 and the rest are scaled to add up to 1, so {2, 1, 1, 0}
        // becomes {0.5, 0.25, 0.25, 0}.
        out.vertices[i].weights[k] = std::max(weights[i * 4 + k], 0.0f);
        total += out.vertices[i].weights[k];
      }
      for (float& w : out.vertices[i].weights)
        w = total > 0 ? w / total : 0;
      // With no weight at all, the vertex follows its first joint alone. Leaving four zeros would
      // break the rule that a skinned vertex's weights add up to 1.
      if (total <= 0) out.vertices[i].weights[0] = 1;
    }
  }
  if (p.indices >= 0) {
    const std::vector<float> indices = ReadFloats(m, p.indices, 1);
    out.indices.reserve(indices.size());
    for (float i : indices) {
      // Comparing as floats loses nothing: `count` is at most 2^24, so each valid index is held
      // exactly, and a larger one cannot round down below `count`.
      if (i >= static_cast<float>(count)) throw Broken(where + " has an index past its vertices");
      out.indices.push_back(static_cast<uint32_t>(i));
    }
  } else {
    // Without an index list, each three vertices in turn form a triangle, so the indices simply
    // count up.
    for (size_t i = 0; i < count; ++i)
      out.indices.push_back(static_cast<uint32_t>(i));
  }
  // Drops an unfinished last triangle, 8 indices becoming 6, so that the swap below can step by
  // three without running past the end.
  out.indices.resize(out.indices.size() / 3 * 3);
  // The mirror turns every winding round: turn it back.
  for (size_t i = 0; i < out.indices.size(); i += 3)
    std::swap(out.indices[i + 1], out.indices[i + 2]);
  return out;
}

}  // namespace

// When the file itself cannot be read, this returns before Read is called and whatever model was
// loaded earlier stays. A failure inside Read leaves the model empty instead.
std::string Model::LoadFiles(const std::filesystem::path& root) {
  std::string bytes;
  if (std::string problem = ReadAssetFile(root, file, kMaxFileBytes, bytes); !problem.empty())
    return problem;
  return Read(bytes, file);
}

// Replaces the model's contents in an order that matters: pictures before the materials that refer
// to them, meshes before nodes, nodes before skins and clips, and bounds last. Each list keeps the
// file's order without gaps, so an index in the file is also the index here.
std::string Model::Read(std::string_view bytes, const std::string& origin) {
  Clear();
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(DecodeImage, nullptr);
  loader.SetFsCallbacks({NoFileExists, SameFilePath, NoFileRead, NoFileWrite, nullptr});
  tinygltf::Model m;
  std::string error, warning;
  // A .glb starts with a 12-byte header whose first four bytes are this word, so anything shorter
  // or different is turned away before parsing.
  if (bytes.size() < 12 || bytes.substr(0, 4) != "glTF")
    return "\"" + origin + "\" is not a glTF binary (.glb) file";
  if (!loader.LoadBinaryFromMemory(&m, &error, &warning,
                                   reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<unsigned int>(bytes.size())))
    return "\"" + origin + "\" cannot be read: " + (error.empty() ? "not a glTF file" : error);
  try {
    for (const tinygltf::Image& image : m.images) {
      if (image.image.size() != static_cast<size_t>(image.width) * image.height * 4)
        throw Broken("picture '" + image.name + "' is not 8-bit RGBA");
      textures_.push_back(
          std::make_shared<Texture2D>(image.width, image.height, image.image, image.name));
    }
    for (const tinygltf::Material& source : m.materials) {
      ModelMaterial material;
      material.name = source.name;
      const auto& pbr = source.pbrMetallicRoughness;
      if (pbr.baseColorFactor.size() == 4)
        material.baseColor = {
            static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
            static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])};
      if (pbr.baseColorTexture.index >= 0 &&
          static_cast<size_t>(pbr.baseColorTexture.index) < m.textures.size()) {
        // A material names a texture, which in turn names its image; the image number is the one
        // that indexes textures_. If texture 3 has source 1, the material stores 1. A reference
        // that is out of range leaves the material without a picture.
        const int image = m.textures[static_cast<size_t>(pbr.baseColorTexture.index)].source;
        if (image >= 0 && static_cast<size_t>(image) < textures_.size()) material.texture = image;
      }
      if (source.emissiveFactor.size() == 3)
        material.emission = {static_cast<float>(source.emissiveFactor[0]),
                             static_cast<float>(source.emissiveFactor[1]),
                             static_cast<float>(source.emissiveFactor[2]), 1};
      if (const int index = source.emissiveTexture.index;
          index >= 0 && static_cast<size_t>(index) < m.textures.size()) {
        const int image = m.textures[static_cast<size_t>(index)].source;
        if (image >= 0 && static_cast<size_t>(image) < textures_.size())
          material.emissionTexture = image;
      }
      material.blinkRate = Extra(source.extras, "blinkRate", 0);
      material.blinkPhase = Extra(source.extras, "blinkPhase", 0);
      material.nightLight = Extra(source.extras, "nightLight", 0) != 0;
      materials_.push_back(std::move(material));
    }
    for (const tinygltf::Mesh& source : m.meshes) {
      ModelMesh mesh;
      mesh.name = source.name;
      for (const tinygltf::Primitive& p : source.primitives)
        mesh.primitives.push_back(ReadPrimitive(m, p, source.name));
      meshes_.push_back(std::move(mesh));
    }
    const int nodeCount = static_cast<int>(m.nodes.size());
    // All nodes exist before any is filled, because a node may set the parent of one further down
    // the list. For the same reason the loop sets fields one at a time: assigning a whole new node
    // would wipe a parent already recorded.
    nodes_.resize(m.nodes.size());
    for (int i = 0; i < nodeCount; ++i) {
      const tinygltf::Node& source = m.nodes[static_cast<size_t>(i)];
      ModelNode& node = nodes_[static_cast<size_t>(i)];
      node.name = source.name;
      // An index past the end becomes -1, so the node stays in the tree without a mesh.
      node.mesh = source.mesh < static_cast<int>(meshes_.size()) ? source.mesh : -1;
      node.skin = source.skin < static_cast<int>(m.skins.size()) ? source.skin : -1;
      NodePose pose;
      // Parts given separately are applied after the matrix, so each one present overrides the
      // matrix's share.
      if (source.matrix.size() == 16) pose = FromMatrix(source.matrix);
      if (source.translation.size() == 3)
        pose.position = {static_cast<float>(source.translation[0]),
                         static_cast<float>(source.translation[1]),
                         static_cast<float>(source.translation[2])};
      if (source.rotation.size() == 4)
        pose.rotation = Quaternion{static_cast<float>(source.rotation[0]),
                                   static_cast<float>(source.rotation[1]),
                                   static_cast<float>(source.rotation[2]),
                                   static_cast<float>(source.rotation[3])}
                            .normalized();
      if (source.scale.size() == 3)
        pose.scale = {static_cast<float>(source.scale[0]), static_cast<float>(source.scale[1]),
                      static_cast<float>(source.scale[2])};
      // Scale needs no mirroring, since stretching along an axis is the same in either direction
      // along it.
      node.rest = {Mirror(pose.position), Mirror(pose.rotation), pose.scale};
      for (int child : source.children) {
        if (child < 0 || child >= nodeCount || child == i)
          throw Broken("node '" + source.name + "' has a bad child");
        // One parent at most also means that the walk below reaches no node twice and must end. A
        // child listed twice under the same node is refused here too.
        if (nodes_[static_cast<size_t>(child)].parent >= 0)
          throw Broken("node " + std::to_string(child) + " has two parents");
        nodes_[static_cast<size_t>(child)].parent = i;
      }
    }
    // Parents first; a node that cannot be reached from a root sits in a loop.
    std::vector<std::vector<int>> children(nodes_.size());
    for (int i = 0; i < nodeCount; ++i)
      if (int parent = nodes_[static_cast<size_t>(i)].parent; parent >= 0)
        children[static_cast<size_t>(parent)].push_back(i);
    for (int i = 0; i < nodeCount; ++i)
      if (nodes_[static_cast<size_t>(i)].parent < 0) order_.push_back(i);
    // order_ is both the result and the queue: children are appended while it is being walked. It
    // is indexed rather than iterated because push_back may move its storage. If 1 is the root, 0
    // its child and 2 the child of 0, the order becomes 1, 0, 2.
    for (size_t k = 0; k < order_.size(); ++k)
      for (int child : children[static_cast<size_t>(order_[k])])
        order_.push_back(child);
    // Nodes in a loop all have parents, so none is queued as a root and the order comes out short.
    if (order_.size() != nodes_.size()) throw Broken("its nodes form a loop");

    for (const tinygltf::Skin& source : m.skins) {
      ModelSkin skin;
      if (source.joints.size() > static_cast<size_t>(kMaxJointsPerSkin))
        throw Broken("skin '" + source.name + "' has more than " +
                     std::to_string(kMaxJointsPerSkin) + " joints");
      for (int joint : source.joints) {
        if (joint < 0 || joint >= nodeCount) throw Broken("a skin's joint is out of range");
        skin.joints.push_back(joint);
      }
      std::vector<float> matrices;
      if (source.inverseBindMatrices >= 0) {
        if (static_cast<size_t>(source.inverseBindMatrices) >= m.accessors.size())
          throw Broken("a skin's inverse bind matrices are out of range");
        tinygltf::Accessor& a = m.accessors[static_cast<size_t>(source.inverseBindMatrices)];
        if (a.type != TINYGLTF_TYPE_MAT4) throw Broken("inverse bind matrices are not 4x4");
        // A 4x4 matrix reads as four columns of four.
        a.type = TINYGLTF_TYPE_VEC4;
        a.count *= 4;
        matrices = ReadFloats(m, source.inverseBindMatrices, 4);
      }
      for (size_t j = 0; j < skin.joints.size(); ++j) {
        // The identity stands for a joint that has no matrix, either because the skin names none
        // or because the list is too short: joint 2 needs at least 48 values.
        std::array<float, 16> matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        if (matrices.size() >= (j + 1) * 16)
          std::copy_n(matrices.begin() + static_cast<std::ptrdiff_t>(j * 16), 16, matrix.begin());
        // Mirrored on both sides: S M S with S flipping x.
        for (int column = 0; column < 4; ++column)
          for (int row = 0; row < 4; ++row)
            if ((row == 0) != (column == 0)) matrix[static_cast<size_t>(column * 4 + row)] *= -1;
        skin.inverseBind.push_back(matrix);
      }
      skins_.push_back(std::move(skin));
    }
    for (const tinygltf::Animation& source : m.animations) {
      ModelClip clip;
      clip.name = source.name;
      for (const tinygltf::AnimationChannel& c : source.channels) {
        // A channel with no node to move is skipped rather than treated as an error.
        if (c.target_node < 0 || c.target_node >= nodeCount) continue;
        if (c.sampler < 0 || static_cast<size_t>(c.sampler) >= source.samplers.size())
          throw Broken("clip '" + source.name + "' has a bad sampler");
        const tinygltf::AnimationSampler& s = source.samplers[static_cast<size_t>(c.sampler)];
        ModelChannel channel;
        channel.node = c.target_node;
        int width = 3;
        if (c.target_path == "translation")
          channel.path = ModelChannel::Path::Position;
        else if (c.target_path == "rotation")
          channel.path = ModelChannel::Path::Rotation, width = 4;
        else if (c.target_path == "scale")
          channel.path = ModelChannel::Path::Scale;
        else
          continue;
        // Every other interpolation, cubic included, is blended straight between neighbouring keys
        // by SampleClip.
        channel.step = s.interpolation == "STEP";
        channel.times = ReadFloats(m, s.input, 1);
        std::vector<float> values = ReadFloats(m, s.output, width);
        const size_t keys = channel.times.size();
        const auto w = static_cast<size_t>(width);
        if (s.interpolation == "CUBICSPLINE" && values.size() == keys * 3 * w) {
          // In-tangent, value, out-tangent a key: keep the values.
          std::vector<float> only;
          // With two rotation keys there are 2 * 3 * 4 = 24 values; key 0 keeps 4 to 7 and key 1
          // keeps 16 to 19, leaving the 8 that the check below expects.
          for (size_t k = 0; k < keys; ++k)
            only.insert(only.end(), values.begin() + static_cast<std::ptrdiff_t>((k * 3 + 1) * w),
                        values.begin() + static_cast<std::ptrdiff_t>((k * 3 + 2) * w));
          values = std::move(only);
        }
        // SampleClip relies on this: it reads the first and last key without checking for an empty
        // list, and indexes the values by key number alone.
        if (keys == 0 || values.size() != keys * w)
          throw Broken("clip '" + source.name + "' has keys and values that do not match");
        for (size_t k = 0; k < keys; ++k) {
          float* v = values.data() + k * w;
          // The same sign changes as Mirror makes, applied to the raw keys; scale keys stay as
          // they are.
          if (width == 4)
            v[1] = -v[1], v[2] = -v[2];
          else if (channel.path == ModelChannel::Path::Position)
            v[0] = -v[0];
          // Sampling finds its keys by binary search, which needs them in ascending order. Equal
          // times are allowed.
          if (k > 0 && channel.times[k] < channel.times[k - 1])
            throw Broken("clip '" + source.name + "' has keys out of order");
        }
        channel.values = std::move(values);
        // The last key is the latest, as the order was just checked. Channels ending at 1.5 and 2
        // give a clip of 2 seconds, and the shorter one holds its last value for the rest.
        clip.duration = std::max(clip.duration, channel.times.back());
        clip.channels.push_back(std::move(channel));
      }
      clips_.push_back(std::move(clip));
    }
  } catch (const std::exception& ex) {
    // Lists filled before the failure are dropped, so no half-read model remains.
    Clear();
    return "\"" + origin + "\": " + ex.what();
  }
  FindBounds();
  return {};
}

}  // namespace engine
