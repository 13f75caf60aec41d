/*
 * Draws a collected scene with OpenGL: a shadow map seen from the sun, then opaque batches, the
 * sky and see-through batches. Draw picks the target, at full size or smaller and stretched
 * afterwards, and DrawView fills the shared frame values and runs the passes. DrawBatches turns
 * each batch into instanced draws, fetching buffers through MeshOf and a program through Use, both
 * made on first need and kept. One instance buffer is refilled for every draw and wired into every
 * mesh's vertex array. The passes hand OpenGL state on to each other, so their order and the state
 * they restore matter. The OpenGL context has to be current throughout, construction and
 * destruction included.
 */
#include "render/scene/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "render/gl/gl.h"
#include "render/gl/shader.h"
#include "render/scene/shapes.h"

namespace render {

namespace {

// Spread over the 80 units of kShadowReach, one texel covers about 0.08 units. Raising the reach
// without the size makes shadow edges coarser.
constexpr int kShadowMapSize = 1024;
// The shadow map covers a square this wide around where the camera looks.
constexpr float kShadowReach = 80;
// How far the square may lag behind where the camera looks before its map is drawn again.
constexpr float kShadowStep = 2;
// DrawBatches uploads at most this many matrices into the shader's uJoints[64], so the two numbers
// have to agree.
constexpr int kMaxJoints = engine::Model::kMaxJointsPerSkin;

// Software renderers run both sides of a branch, so each kind of batch gets a program of its own,
// made from these sources with the features it uses defined (SKINNED, BILLBOARD, TILED,
// TEXTURED, EMISSIVE, GLOW, SHADOWS, SEE_THROUGH), rather than one program that tests flags.

// What every program that places vertices shares: skinning, camera-facing quads, the instance's
// placement.
const char* kPlaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aShade;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in uvec4 aJoints;
layout(location = 10) in vec4 aWeights;
layout(location = 11) in vec4 iEmission;
#ifdef SKINNED
uniform mat4 uJoints[64];
#endif
#ifdef BILLBOARD
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
#endif
vec3 placedNormal;
vec4 Place() {
#ifdef BILLBOARD
  placedNormal = cross(uCameraUp, uCameraRight);
  return vec4(iModel3.xyz + uCameraRight * aPosition.x * length(iModel0.xyz) +
              uCameraUp * aPosition.y * length(iModel1.xyz), 1.0);
#else
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 local = vec4(aPosition, 1.0);
  vec3 normal = aNormal;
#ifdef SKINNED
  mat4 skin = aWeights.x * uJoints[aJoints.x] + aWeights.y * uJoints[aJoints.y] +
              aWeights.z * uJoints[aJoints.z] + aWeights.w * uJoints[aJoints.w];
  local = skin * local;
  normal = mat3(skin) * normal;
#endif
  // Turned and scaled by the inverse of each axis's scale, which keeps normals upright on
  // stretched shapes (exact for a transform without shear, which is what scenes make).
  vec3 scale2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz),
                     dot(iModel2.xyz, iModel2.xyz));
  placedNormal = normalize(mat3(model) * (normal / max(scale2, vec3(1e-8))));
  return model * local;
#endif
}
)";

// Light is worked out at the vertices (the shapes are flat-faced or smooth, so little is lost);
// the shadow, the picture and the fade into the horizon at each pixel.
const char* kMeshVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec2 uTiling;
out float vDistance;
// The surface's colour in the sky's light and in the sun's, so that a pixel only blends them.
out vec3 vAmbient;
out vec3 vSun;
#if defined(TEXTURED) || defined(GLOW)
out vec2 vUv;
#endif
#ifdef SEE_THROUGH
out float vAlpha;
#endif
#ifdef EMISSIVE
out vec3 vEmission;
#endif
#ifdef SHADOWS
out vec3 vShadow;
#endif
void main() {
  vec4 world = Place();
  vec3 n = placedNormal;
  vec3 color = iColor.rgb * aShade;
  vAmbient = color * mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
#ifdef BILLBOARD
  vSun = color * uSunColor * 0.5;
#else
  vSun = color * uSunColor * max(dot(n, uSunDirection), 0.0);
#endif
#if defined(TEXTURED) || defined(GLOW)
  vUv = aUv;
#ifdef TILED
  // Repeating across each side by its size in the world, storeys counted from the bottom:
  // bays and windows keep their size on any building.
  vec3 size = vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz));
  vec3 p = aPosition * size;
  vec3 facing = abs(aNormal);
  float across = facing.x > 0.5 ? p.z * sign(aNormal.x) : -p.x * sign(aNormal.z);
  vUv = vec2(across / uTiling.x, -(p.y + 0.5 * size.y) / uTiling.y);
  // Tops (streets, pavements) from the middle across: a street's centre line down its middle.
  if (facing.y > 0.5) vUv = vec2(p.x / uTiling.x + 0.5, p.z / uTiling.y);
#endif
#endif
#ifdef SEE_THROUGH
  vAlpha = iColor.a;
#endif
#ifdef EMISSIVE
  vEmission = iEmission.rgb;
#endif
#ifdef SHADOWS
  vShadow = (uShadowMatrix * world).xyz;
#endif
  gl_Position = uViewProjection * world;
  // The distance along the view, which changes linearly across a triangle (unlike the distance
  // to the eye), so the fog is worked out per pixel from one interpolated number.
  vDistance = gl_Position.w;
}
)";

// Each pixel reads what its program's features need and nothing more: software renderers pay
// for every value carried across a triangle and every picture read.
const char* kMeshFragment = R"(
in float vDistance;
in vec3 vAmbient;
in vec3 vSun;
#if defined(TEXTURED) || defined(GLOW)
in vec2 vUv;
#endif
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
#ifdef SEE_THROUGH
in float vAlpha;
#endif
#ifdef EMISSIVE
in vec3 vEmission;
#endif
#ifdef GLOW
uniform sampler2D uEmissionTexture;
#endif
#ifdef SHADOWS
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
#ifdef SHADOWS
  // One filtered tap, itself a 2 x 2 comparison blended: soft edges at the cost software
  // rendering can carry. Beyond the map's edges the comparison reads as lit.
  vec3 color = vAmbient + vSun * texture(uShadowMap, vShadow);
#else
  vec3 color = vAmbient + vSun;
#endif
  float alpha = 1.0;
#ifdef TEXTURED
  vec4 picture = texture(uTexture, vUv);
  color *= picture.rgb;
#ifdef SEE_THROUGH
  alpha = picture.a;
#endif
#endif
#ifdef SEE_THROUGH
  alpha *= vAlpha;
#endif
#ifdef EMISSIVE
#ifdef GLOW
  color += vEmission * texture(uEmissionTexture, vUv).rgb;
#else
  color += vEmission;
#endif
#endif
  float fog = clamp((vDistance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), alpha);
}
)";

// Only the position matters here. It calls the same Place() as the visible pass, so a shadow
// follows the skinned and scaled shape exactly. In this pass Use puts the sun's matrix into
// uViewProjection.
const char* kShadowVertex = R"(
uniform mat4 uViewProjection;
void main() {
  gl_Position = uViewProjection * Place();
}
)";

// One triangle that covers the screen at the far plane, drawn after the shapes so only the sky
// that shows is shaded. The view ray is worked out at the corners: it changes linearly across the
// screen, so the rasteriser carries it to every pixel.
const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
  vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
  vec2 ndc = corners[gl_VertexID];
  vec4 nearPoint = uInverseViewProjection * vec4(ndc, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
  vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// The square root lets the horizon's colour give way quickly: at ray.y = 0.25 the sky is already
// halfway to the zenith's. Below the horizon the blend is complete at ray.y = -1/6, a little under
// 10 degrees down.
const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform vec3 uSunDirection;
uniform vec3 uSunGlow;
out vec4 fragColor;
void main() {
  vec3 ray = normalize(vRay);
  vec3 color = ray.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(ray.y))
                            : mix(uHorizon, uBelow, min(-ray.y * 6.0, 1.0));
  // The sun's glow: the cosine to the sun to the 64th power, by squaring six times.
  float glow = max(dot(ray, uSunDirection), 0.0);
  glow *= glow; glow *= glow; glow *= glow; glow *= glow; glow *= glow; glow *= glow;
  fragColor = vec4(color + uSunGlow * glow, 1.0);
}
)";

// Low and warm, from behind the camera's usual left shoulder.
const engine::Vector3 kSunDirection = engine::Vector3{0.45f, 0.62f, -0.64f}.normalized();

engine::Vector3 Rgb(engine::Color c) {
  return {c.r, c.g, c.b};
}

// A t of 0 gives a and 1 gives b. It is not clamped, so callers keep t within that range.
engine::Vector3 Mix(engine::Vector3 a, engine::Vector3 b, float t) {
  return a + (b - a) * t;
}

float Luminance(engine::Vector3 c) {
  return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z;
}

// Sets the value on the program in use, so that program must be made current first. A name the
// program lacks gives location -1, which OpenGL ignores, so features that are compiled out need no
// check.
void SetVec3(GLuint program, const char* name, engine::Vector3 v) {
  glUniform3f(glGetUniformLocation(program, name), v.x, v.y, v.z);
}

// Feature flags of a program, each a define of the shaders.
enum Feature : unsigned {
  // Each value is a bit of its own, because their sum is the key under which Use stores a program.
  kSkinned = 1,
  kBillboard = 2,
  kTiled = 4,
  kTextured = 8,
  kGlow = 16,
  kShadows = 32,
  // Has no define in Header. Use reads it to choose the shadow sources instead of the visible
  // ones.
  kShadowPass = 64,
  kEmissive = 128,
  kSeeThrough = 256
};

// The version line has to come before everything else in a shader, so the defines follow it.
// Features 9, which is 1 + 8, gives SKINNED and TEXTURED.
std::string Header(unsigned features) {
  std::string text = "#version 330 core\n";
  const std::pair<Feature, const char*> names[] = {
      {kSkinned, "SKINNED"},   {kBillboard, "BILLBOARD"},
      {kTiled, "TILED"},       {kTextured, "TEXTURED"},
      {kGlow, "GLOW"},         {kShadows, "SHADOWS"},
      {kEmissive, "EMISSIVE"}, {kSeeThrough, "SEE_THROUGH"}};
  for (const auto& [flag, name] : names)
    if (features & flag) text += std::string("#define ") + name + "\n";
  return text;
}

// Per instance: the model matrix's four columns, then the colour, then the light given off.
void BindInstanceAttributes(GLuint instanceBuffer) {
  // Call this with the mesh's vertex array bound: the array records the buffer and layout. It
  // remembers the buffer by name, so refilling that buffer later needs no new set-up.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(DrawInstance));
  // These match the layout numbers in kPlaceVertex. 9 and 10 are missing because they hold the
  // joints and weights, which belong to vertices.
  const GLuint locations[6] = {4, 5, 6, 7, 8, 11};
  const size_t offsets[6] = {
      0, 16, 32, 48, offsetof(DrawInstance, color), offsetof(DrawInstance, emission)};
  // The first four offsets are the byte positions of the matrix's columns, 16 bytes each, so the
  // matrix must lie at the front of DrawInstance and be stored column by column. With 4-byte
  // floats the scaling leaves them unchanged: 16 * 4 / 4 = 16.
  for (int i = 0; i < 6; ++i) {
    glEnableVertexAttribArray(locations[i]);
    glVertexAttribPointer(
        locations[i], 4, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<const void*>(i < 4 ? offsets[i] * sizeof(float) / 4 : offsets[i]));
    // A divisor of 1 moves on once per instance, where the default would move on at every vertex.
    glVertexAttribDivisor(locations[i], 1);
  }
}

// Where the shadow map is centred: where the view's middle meets the ground, not too far off.
engine::Vector3 ShadowCentre(const SceneView& view) {
  const engine::Vector3 f = view.forward;
  float distance = kShadowReach * 0.35f;
  // Divides the eye's height by the downward slope to reach the ground: from height 10 with f.y =
  // -0.5 that is 20 units, under the limit of 80 * 0.35 = 28. A level or upward view never meets
  // the ground, so it keeps the limit, and the test also avoids dividing by nearly zero.
  if (f.y < -0.05f) distance = std::min(distance, view.eye.y / -f.y);
  engine::Vector3 c = view.eye + f * distance;
  c.y = 0;
  return c;
}

}  // namespace

SceneRenderer::SceneRenderer(TextureCache& textures) : textures_(textures) {
  skyProgram_ = BuildProgram("sky", kSkyVertex, kSkyFragment);
  glGenVertexArrays(1, &skyVertexArray_);
  // Must exist before the uploads below, since each mesh's vertex array is tied to it.
  glGenBuffers(1, &instanceBuffer_);
  for (int kind = 0; kind < kMeshKindCount; ++kind)
    Upload(static_cast<MeshKind>(kind));

  // While bound to a texture unit, a sampler overrides the texture's own settings. The same
  // picture can therefore repeat on a facade and keep its own edges elsewhere.
  glGenSamplers(1, &repeatSampler_);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
               GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Beyond the map everything is lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  // A border depth of 1 is the farthest there is, so the less-or-equal comparison passes there.
  const float farthest[4] = {1, 1, 1, 1};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest);
  // Reading the map now returns the result of a depth comparison, as the shader's sampler2DShadow
  // expects. Together with linear filtering, neighbouring results are blended into a soft edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &shadowFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  // The framebuffer has only a depth picture. Without turning colour off, OpenGL 3.3 would count
  // it as incomplete and draw nothing.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

SceneRenderer::~SceneRenderer() {
  auto release = [](GpuMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
  };
  for (GpuMesh& mesh : meshes_)
    release(mesh);
  for (auto& [key, model] : models_)
    for (auto& mesh : model.meshes)
      for (GpuMesh& part : mesh)
        release(part);
  // The smaller view's framebuffer may never have been made. Its names are then 0, which the
  // delete calls ignore.
  glDeleteFramebuffers(1, &shadowFramebuffer_);
  glDeleteFramebuffers(1, &viewFramebuffer_);
  glDeleteTextures(1, &viewColor_);
  glDeleteRenderbuffers(1, &viewDepth_);
  glDeleteTextures(1, &shadowMap_);
  glDeleteSamplers(1, &repeatSampler_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &skyVertexArray_);
  for (auto& [features, program] : programs_)
    glDeleteProgram(program.name);
  glDeleteProgram(skyProgram_);
}

// Sends a built-in shape to the graphics card once, at construction, so that drawing it later only
// needs its vertex array.
void SceneRenderer::Upload(MeshKind kind) {
  // The figure has no counterpart among the engine's shapes, so it is built apart; the others are
  // cast, which relies on both enumerations having the same order.
  const Mesh mesh = kind == MeshKind::Figure ? MakeFigure()
                                             : MakeShape(static_cast<engine::PrimitiveShape>(kind));
  GpuMesh& gpu = meshes_[static_cast<size_t>(kind)];
  gpu.indexCount = static_cast<int>(mesh.indices.size());
  glGenVertexArrays(1, &gpu.vertexArray);
  glBindVertexArray(gpu.vertexArray);
  glGenBuffers(1, &gpu.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.indices);
  // The vertex array remembers the index buffer as well, so this has to happen while it is bound,
  // and the buffer must not be unbound before the array is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  auto attribute = [&](GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, offsetof(MeshVertex, position));
  attribute(1, 3, offsetof(MeshVertex, normal));
  attribute(2, 2, offsetof(MeshVertex, uv));
  attribute(3, 1, offsetof(MeshVertex, shade));
  BindInstanceAttributes(instanceBuffer_);
  glBindVertexArray(0);
}

// Finds the buffers for what a batch draws, uploading a model whole the first time one of its
// parts is asked for. The result is null when the batch names a part the model does not have, and
// the caller skips it.
const SceneRenderer::GpuMesh* SceneRenderer::MeshOf(const DrawBatch& batch) {
  if (!batch.model) return &meshes_[static_cast<size_t>(batch.mesh)];
  auto it = models_.find(batch.model);
  // A new model may sit where a freed one was: the handle tells them apart.
  if (it != models_.end() && it->second.source.get() != batch.model) {
    for (auto& mesh : it->second.meshes)
      for (GpuMesh& part : mesh) {
        glDeleteVertexArrays(1, &part.vertexArray);
        glDeleteBuffers(1, &part.vertices);
        glDeleteBuffers(1, &part.indices);
      }
    models_.erase(it);
    it = models_.end();
  }
  if (it == models_.end()) {
    GpuModel gpu;
    // This handle is what the check above and Sweep compare with the map's key to tell whether the
    // entry still belongs to the same model.
    gpu.source = engine::Ref<const engine::Model>(*batch.model);
    for (const engine::ModelMesh& mesh : batch.model->meshes()) {
      std::vector<GpuMesh> parts;
      // Parts are kept in the model's own order, one for each primitive, because batches name them
      // by position. Leaving one out would shift all that follow.
      for (const engine::ModelPrimitive& primitive : mesh.primitives) {
        GpuMesh part;
        part.indexCount = static_cast<int>(primitive.indices.size());
        glGenVertexArrays(1, &part.vertexArray);
        glBindVertexArray(part.vertexArray);
        glGenBuffers(1, &part.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, part.vertices);
        glBufferData(
            GL_ARRAY_BUFFER,
            static_cast<GLsizeiptr>(primitive.vertices.size() * sizeof(engine::ModelVertex)),
            primitive.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &part.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, part.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(primitive.indices.size() * sizeof(uint32_t)),
                     primitive.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(engine::ModelVertex));
        auto attribute = [&](GLuint index, GLint size, size_t offset) {
          glEnableVertexAttribArray(index);
          glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offset));
        };
        // Location 3, the shade, is left unset here. DrawBatches supplies a constant 1 for it.
        attribute(0, 3, offsetof(engine::ModelVertex, position));
        attribute(1, 3, offsetof(engine::ModelVertex, normal));
        attribute(2, 2, offsetof(engine::ModelVertex, uv));
        glEnableVertexAttribArray(9);
        // The integer form of the call keeps the joint numbers whole for the shader's uvec4; the
        // ordinary form would hand them over as floats.
        glVertexAttribIPointer(
            9, 4, GL_UNSIGNED_SHORT, stride,
            reinterpret_cast<const void*>(offsetof(engine::ModelVertex, joints)));
        attribute(10, 4, offsetof(engine::ModelVertex, weights));
        BindInstanceAttributes(instanceBuffer_);
        glBindVertexArray(0);
        parts.push_back(part);
      }
      gpu.meshes.push_back(std::move(parts));
    }
    it = models_.emplace(batch.model, std::move(gpu)).first;
  }
  const auto& meshes = it->second.meshes;
  // A negative index turns into a huge number in the cast, so this one comparison rejects it too.
  if (static_cast<size_t>(batch.modelMesh) >= meshes.size()) return nullptr;
  const auto& parts = meshes[static_cast<size_t>(batch.modelMesh)];
  if (static_cast<size_t>(batch.primitive) >= parts.size()) return nullptr;
  return &parts[static_cast<size_t>(batch.primitive)];
}

// Frees the buffers of models whose handle no longer leads to the model they were uploaded from.
// The OpenGL names are deleted inside the test, just before the entry goes, as erasing it alone
// would leave them allocated.
void SceneRenderer::Sweep() {
  std::erase_if(models_, [](auto& item) {
    if (item.second.source.get() == item.first) return false;
    for (auto& mesh : item.second.meshes)
      for (const GpuMesh& part : mesh) {
        glDeleteVertexArrays(1, &part.vertexArray);
        glDeleteBuffers(1, &part.vertices);
        glDeleteBuffers(1, &part.indices);
      }
    return true;
  });
}

// Makes the program for a set of features current, building it on first use. The first frame that
// needs a new combination pays for compiling it. On the program's first use in a pass it also
// loads that pass's shared values from frame_, so DrawView has to fill frame_ beforehand.
unsigned int SceneRenderer::Use(unsigned features) {
  auto it = programs_.find(features);
  if (it == programs_.end()) {
    const std::string header = Header(features);
    const bool shadowPass = features & kShadowPass;
    // The order matters: the version and defines come first, then Place(), then the main function
    // that calls it.
    const std::string vertex = header + kPlaceVertex + (shadowPass ? kShadowVertex : kMeshVertex);
    // The shadow map stores depth alone, which is written without any help from the fragment
    // shader, so an empty one will do.
    const std::string fragment = shadowPass ? header + "void main() {}\n" : header + kMeshFragment;
    Program program;
    program.name = BuildProgram(shadowPass ? "shadow" : "scene", vertex.c_str(), fragment.c_str());
    glUseProgram(program.name);
    // The texture units are fixed for good: 0 for the picture, 1 for the shadow map, 2 for the
    // glow. A program keeps these values, so setting them once is enough, and DrawBatches and
    // DrawView bind to the same numbers.
    glUniform1i(glGetUniformLocation(program.name, "uTexture"), 0);
    glUniform1i(glGetUniformLocation(program.name, "uShadowMap"), 1);
    glUniform1i(glGetUniformLocation(program.name, "uEmissionTexture"), 2);
    // These two change from batch to batch, so their locations are looked up once and kept.
    program.joints = glGetUniformLocation(program.name, "uJoints");
    program.tiling = glGetUniformLocation(program.name, "uTiling");
    it = programs_.emplace(features, program).first;
  }
  Program& program = it->second;
  glUseProgram(program.name);
  // What is the same for every batch of a pass, set once a pass.
  if (program.pass != pass_) {
    // The shadow pass shares its number with the visible one. That works because kShadowPass is
    // part of the key, so no program serves both and none needs two different matrices under one
    // number.
    program.pass = pass_;
    const GLuint p = program.name;
    const Frame& f = frame_;
    glUniformMatrix4fv(glGetUniformLocation(p, "uViewProjection"), 1, GL_FALSE,
                       (features & kShadowPass ? f.light : f.viewProjection).m.data());
    glUniformMatrix4fv(glGetUniformLocation(p, "uShadowMatrix"), 1, GL_FALSE, f.shadow.m.data());
    SetVec3(p, "uSunDirection", kSunDirection);
    SetVec3(p, "uSunColor", f.sunColor);
    SetVec3(p, "uSkyLight", f.skyLight);
    SetVec3(p, "uGroundLight", f.groundLight);
    SetVec3(p, "uFogColor", f.fogColor);
    SetVec3(p, "uCameraRight", f.cameraRight);
    SetVec3(p, "uCameraUp", f.cameraUp);
    glUniform2f(glGetUniformLocation(p, "uFogRange"), f.fogRange.x, f.fogRange.y);
  }
  return program.name;
}

// Decides whether an instance matters to the shadow map. DrawBatches uses the answer in both
// passes: to choose what is drawn into the map and what reads from it.
bool SceneRenderer::ReachesShadowMap(const DrawBatch& batch, const DrawInstance& instance) const {
  const Mat4& m = instance.model;
  float radius = 0;
  if (batch.model) {
    // A part lies within its whole model's bounds, wherever in them its own origin is.
    radius = 2 * batch.model->boundsRadius() * LargestScale(m);
  } else {
    radius = ShapeRadius(batch.mesh, m);
  }
  // Seen from the sun the map is a square, and shadows fall along the sunlight: what lies
  // beside the square can neither throw a shadow into it nor receive one.
  const engine::Vector3 p = frame_.light.TransformPoint({m.at(0, 3), m.at(1, 3), m.at(2, 3)});
  // Across the map, 40 units become 1. A shape of radius 10 gets a reach of 1.25, so one centred
  // 45 units to the side, at 1.125, still counts. Depth along the sunlight is left out of the
  // test.
  const float reach = 1 + radius / (kShadowReach / 2);
  return std::fabs(p.x) < reach && std::fabs(p.y) < reach;
}

// Draws the batches whose transparency matches. With `shadow` set they go into the sun's map,
// without pictures or light; otherwise `shadows` tells whether there is a map to read.
void SceneRenderer::DrawBatches(const SceneDraw& scene, bool transparent, bool shadow,
                                bool shadows) {
  for (const DrawBatch& batch : scene.batches) {
    if (batch.transparent != transparent || batch.instances.empty()) continue;
    if (shadow && (batch.kind == BatchKind::Billboard || batch.ground)) continue;
    const GpuMesh* mesh = MeshOf(batch);
    if (!mesh) continue;
    unsigned features = 0;
    if (batch.kind == BatchKind::Skinned) features |= kSkinned;
    if (batch.kind == BatchKind::Billboard) features |= kBillboard;
    GLuint texture = 0, glow = 0;
    if (!shadow) {
      texture = batch.texture ? textures_.Get(*batch.texture) : 0;
      // One glowing instance is enough to choose the emissive program for the whole batch; the
      // others then add an emission of zero.
      const bool lit = std::any_of(
          batch.instances.begin(), batch.instances.end(),
          [](const DrawInstance& i) { return i.emission.r + i.emission.g + i.emission.b > 0; });
      // The glow's picture only while it glows (lit windows by night).
      if (batch.emissionTexture && lit) glow = textures_.Get(*batch.emissionTexture);
      if (batch.tiling.x > 0) features |= kTiled;
      if (texture) features |= kTextured;
      if (glow) features |= kGlow;
      if (lit) features |= kEmissive;
      if (batch.transparent) features |= kSeeThrough;
      // Models and tiled shapes may use picture coordinates beyond 0 to 1 and need repeating.
      // Sampler 0 puts the texture's own settings back in force for everything else.
      const bool repeat = batch.tiling.x > 0 || batch.model;
      glActiveTexture(GL_TEXTURE2);
      glBindTexture(GL_TEXTURE_2D, glow);
      glBindSampler(2, repeat ? repeatSampler_ : 0);
      // Unit 0 is chosen last, so it is the active one when the batch is done.
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, texture);
      glBindSampler(0, repeat ? repeatSampler_ : 0);
    }
    glBindVertexArray(mesh->vertexArray);
    // Model vertices carry no shade of their own.
    if (batch.model) glVertexAttrib1f(3, 1.0f);
    // Uploads the given instances and draws them in one call with the given features. Use comes
    // first, because the uniform calls act on the current program and programs_.at needs the entry
    // Use makes.
    auto draw = [&](unsigned with, const std::vector<DrawInstance>& instances) {
      if (instances.empty()) return;
      Use(with);
      const Program& used = programs_.at(with);
      if (batch.kind == BatchKind::Skinned)
        glUniformMatrix4fv(
            used.joints, static_cast<GLsizei>(std::min<size_t>(batch.joints.size(), kMaxJoints)),
            GL_FALSE, batch.joints.empty() ? nullptr : batch.joints.front().m.data());
      if (!shadow) glUniform2f(used.tiling, batch.tiling.x, batch.tiling.y);
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
      // Gives the buffer fresh storage on each draw, so the driver need not wait until the
      // previous draw has finished reading the old contents.
      glBufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(instances.size() * sizeof(DrawInstance)),
                   instances.data(), GL_STREAM_DRAW);
      glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(instances.size()));
    };
    // The sun's map covers a box near the camera: only what reaches into it is drawn there,
    // and only what reaches into it reads it.
    if (!shadow && !shadows) {
      // With no map to read, the whole batch goes out in one draw.
      draw(features, batch.instances);
      continue;
    }
    // Two lists, kept between batches for their storage. In the visible pass casters_ holds what
    // may receive a shadow: of 10 instances with 3 near the map, 3 are drawn with the shadow
    // program and 7 with the cheaper one. A list left empty makes no draw.
    casters_.clear();
    unlit_.clear();
    for (const DrawInstance& i : batch.instances)
      (ReachesShadowMap(batch, i) ? casters_ : unlit_).push_back(i);
    if (shadow) {
      draw(features | kShadowPass, casters_);
    } else {
      draw(features | kShadows, casters_);
      draw(features, unlit_);
    }
  }
  // A sampler left bound would go on overriding whatever texture is next bound to that unit.
  glBindSampler(0, 0);
  glBindSampler(2, 0);
}

// Draws the scene's depth as the sun sees it. It leaves its own framebuffer and viewport in force,
// so DrawView has to put both back afterwards.
void SceneRenderer::DrawShadows(const SceneDraw& scene) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  // Clearing depth works only while depth writing is on, which DrawView restores at the end of
  // each frame.
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Both sides of a surface are drawn, so open or thin shapes cast a shadow whichever side faces
  // the sun.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth slightly away from the sun, more on steep slopes. Without it lit
  // surfaces would shade themselves in stripes.
  glPolygonOffset(2.0f, 4.0f);
  DrawBatches(scene, false, true, false);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Fills what the shapes left uncovered. The view must have a sky, which DrawView checks before
// calling.
void SceneRenderer::DrawSky(const SceneView& view, const Mat4& viewProjection) {
  const engine::Vector3 sky = Rgb(*view.sky);
  // Only where no shape has drawn: the depth buffer still holds the clear value there.
  glEnable(GL_DEPTH_TEST);
  // The sky's triangle lies exactly at depth 1, the value the buffer is cleared to, so a plain
  // less-than test would reject all of it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glUseProgram(skyProgram_);
  glUniformMatrix4fv(glGetUniformLocation(skyProgram_, "uInverseViewProjection"), 1, GL_FALSE,
                     viewProjection.Inverse().m.data());
  SetVec3(skyProgram_, "uZenith", sky * 0.82f);
  // The same blend as fogColor in DrawView, so distant shapes fade into the horizon without a
  // seam; change the two together. By day the share of white is 0.35, at full night 0.35 * 0.3 =
  // 0.105.
  SetVec3(skyProgram_, "uHorizon", Mix(sky, {1, 1, 1}, 0.35f * (1 - view.night * 0.7f)));
  SetVec3(skyProgram_, "uBelow", Mix(sky, {0.3f, 0.3f, 0.3f}, 0.6f));
  SetVec3(skyProgram_, "uSunDirection", kSunDirection);
  SetVec3(skyProgram_, "uSunGlow", engine::Vector3{1.0f, 0.9f, 0.7f} * (0.6f * (1 - view.night)));
  // The corners come from the vertex number, so this array holds no data, but the core profile
  // refuses to draw without one bound.
  glBindVertexArray(skyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Restores the state that the shapes' passes expect, since see-through batches are drawn next.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
}

// Binds the smaller picture as the target and leaves it bound. The names are made on the first
// call, and the storage is made again only when the size changes.
void SceneRenderer::BindViewTarget(int width, int height) {
  if (!viewFramebuffer_) {
    glGenFramebuffers(1, &viewFramebuffer_);
    glGenTextures(1, &viewColor_);
    glGenRenderbuffers(1, &viewDepth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, viewFramebuffer_);
  if (width == viewWidth_ && height == viewHeight_) return;
  viewWidth_ = width, viewHeight_ = height;
  glBindTexture(GL_TEXTURE_2D, viewColor_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, viewDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, viewColor_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, viewDepth_);
}

// Draws the scene into a window of the given size. Below full scale it draws a smaller picture and
// stretches it, trading sharpness for fewer shaded pixels.
void SceneRenderer::Draw(const SceneDraw& scene, int width, int height, float scale) {
  scale = std::clamp(scale, 0.25f, 1.0f);
  // A window of 1920 x 1080 at scale 0.5 gives 960 x 540. The lower limit of 1 keeps the picture's
  // size valid when a window has no width or height.
  const int w = std::max(1, static_cast<int>(static_cast<float>(width) * scale));
  const int h = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
  // At full scale, or when there is only a background to clear, the extra picture and the copy are
  // skipped.
  if (scale >= 1 || !scene.view.hasCamera) {
    DrawView(scene, width, height);
    return;
  }
  BindViewTarget(w, h);
  DrawView(scene, w, h);
  // Copies colour only, smoothing as it enlarges. Framebuffer 0 is the window, and it stays bound
  // afterwards with the viewport at full size.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, viewFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
}

void SceneRenderer::DrawView(const SceneDraw& scene, int width, int height) {
  const SceneView& view = scene.view;
  // Whichever picture the view goes to (the window's, or the smaller one).
  GLint target = 0;
  // Remembered because the shadow pass binds its own framebuffer in between.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  // A new number makes each program load the shared values again the first time it is used in this
  // view.
  ++pass_;
  if (!view.hasCamera) {
    glViewport(0, 0, width, height);
    const engine::Color bg = view.background;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }

  // The sun's view: a box around where the camera looks, seen along the sunlight. Mirrored like
  // the camera's, so windings turn the same way.
  // The map is drawn every other frame, or at once when the square has moved more than a step:
  // a shadow one frame late is not seen, and the map costs a software renderer a good part of
  // a frame. In between, the last map is read with the placement it was drawn with.
  const engine::Vector3 wanted = ShadowCentre(view);
  // After a redraw the age is 0; the next frame makes it 1 and keeps the map, and the one after
  // makes it 2 and draws again. While there is no map the age is not counted.
  const bool redraw = !shadowDrawn_ || ++shadowAge_ >= 2 ||
                      (wanted - shadowCentre_).sqrMagnitude() > kShadowStep * kShadowStep;
  // The centre moves only together with a redraw, since the matrix built from it must match the
  // map's contents.
  if (redraw) shadowCentre_ = wanted;
  const engine::Vector3 centre = shadowCentre_;
  const engine::Vector3 toSun = kSunDirection;
  // The sun is never straight overhead, so this cross product with the up direction cannot vanish.
  const engine::Vector3 right = engine::Vector3::Cross(engine::Vector3::up(), toSun).normalized();
  const engine::Vector3 up = engine::Vector3::Cross(toSun, right).normalized();
  const float half = kShadowReach / 2;
  Frame& f = frame_;
  // The sun's eye stands 200 units from the centre and sees depths from 1 to 400, so casters up to
  // 199 units nearer the sun than the centre are caught.
  f.light = Mat4::Ortho(-half, half, -half, half, 1, 400) *
            Mat4::View(centre + toSun * 200, right, up, toSun * -1.0f);
  Mat4 toTexture;
  // Halves and shifts the sun's clip coordinates from -1..1 to the 0..1 that texture and depth
  // reads use: -1 becomes 0 and 1 becomes 1. The values are listed column by column, so the shift
  // stands in the last four.
  toTexture.m = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1};
  f.shadow = toTexture * f.light;
  f.viewProjection = view.projection * view.view;
  const engine::Color bg = view.background;
  const engine::Vector3 sky = view.sky ? Rgb(*view.sky) : Rgb(bg);
  // A sky of brightness 0.5 gives 0.75. The lower limit of 0.3 keeps shapes visible under a black
  // sky.
  const float daylight = std::clamp(0.25f + Luminance(sky), 0.3f, 1.0f);
  f.sunColor = engine::Vector3{1.0f, 0.93f, 0.8f} * (0.8f * daylight);
  f.skyLight = Mix(sky, {1, 1, 1}, 0.5f) * (0.55f * daylight + 0.1f);
  f.groundLight = engine::Vector3{0.3f, 0.28f, 0.26f} * daylight;
  f.fogColor = view.sky ? Mix(sky, {1, 1, 1}, 0.35f * (1 - view.night * 0.7f)) : sky;
  f.fogRange = {view.fogStart, view.fogEnd};
  // The rows of the view matrix's rotation are the camera's axes in the world, which the quads
  // that face the camera are spread along.
  f.cameraRight = {view.view.at(0, 0), view.view.at(0, 1), view.view.at(0, 2)};
  f.cameraUp = {view.view.at(1, 0), view.view.at(1, 1), view.view.at(1, 2)};

  // Without an opaque shape standing on the ground there is nothing to cast a shadow, so both the
  // map and the reads from it are skipped.
  const bool shadows = std::any_of(scene.batches.begin(), scene.batches.end(),
                                   [](const DrawBatch& b) { return !b.transparent && !b.ground; });
  // Forgets the map when nothing casts, so it is drawn at once when a caster returns. For the same
  // reason a frame that reads the map without redrawing it has one drawn earlier.
  shadowDrawn_ = shadowDrawn_ && shadows;
  if (shadows && redraw) {
    shadowAge_ = 0;
    shadowDrawn_ = true;
    DrawShadows(scene);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  }

  // The viewport is set again because the shadow pass had shrunk it to the map's size.
  glViewport(0, 0, width, height);
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Bound after the shadow pass, so the map is not read while it is being drawn into. It stays on
  // unit 1 for every batch.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The view mirrors the scene's left-handed axes into OpenGL's, which turns every winding round.
  glFrontFace(GL_CW);
  // Opaque shapes go first and fill the depth buffer, the sky then fills the gaps, and see-through
  // batches come last because blending needs the finished colours behind them.
  DrawBatches(scene, false, false, shadows);
  if (view.sky) DrawSky(view, f.viewProjection);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // See-through surfaces are still hidden by opaque ones but write no depth, so one does not cut
  // out another drawn after it.
  glDepthMask(GL_FALSE);
  DrawBatches(scene, true, false, shadows);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  // Depth writing has to be on again before the next frame, or its clears would leave the old
  // depth in place.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace render
