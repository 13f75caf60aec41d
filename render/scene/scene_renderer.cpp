/*
 * Turns a collected scene into OpenGL calls. The constructor compiles one program for shapes and
 * one for the sky, then uploads a mesh for each kind, with every vertex array reading its
 * per-instance data from one shared buffer. Draw clears the window, sets the frame's uniforms and
 * walks the batches in order, refilling that buffer before each call. The sky goes in between the
 * opaque and the see-through batches, so the batches must arrive with the opaque ones first.
 */
#include "render/scene/scene_renderer.h"

#include <algorithm>
#include <cstddef>

#include "render/gl/gl.h"
#include "render/gl/shader.h"
#include "render/scene/shapes.h"

namespace render {

namespace {

// Light is worked out at the vertices (the shapes are flat-faced or smooth, so little is lost)
// and only the fade into the horizon at each pixel: software renderers are bound by pixels.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aShade;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
out vec3 vWorld;
out vec3 vLight;
out vec2 vUv;
out vec4 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // Turned and scaled by the inverse of each axis's scale, which keeps normals upright on
  // stretched shapes (exact for a transform without shear, which is what scenes make).
  vec3 scale2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz),
                     dot(iModel2.xyz, iModel2.xyz));
  vec3 n = normalize(mat3(model) * (aNormal / max(scale2, vec3(1e-8))));
  float sun = max(dot(n, uSunDirection), 0.0);
  vLight = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5) + uSunColor * sun;
  vUv = aUv;
  vColor = vec4(iColor.rgb * aShade, iColor.a);
  gl_Position = uViewProjection * world;
}
)";

// The fog grows linearly from 0 at uFogRange.x to 1 at uFogRange.y: with a range of 150 to 700, a
// point 425 away is half fog. Only the colour fades; alpha stays that of the shape, so see-through
// shapes keep their blending at a distance.
const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vLight;
in vec2 vUv;
in vec4 vColor;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uEye;
uniform sampler2D uTexture;
uniform bool uTextured;
out vec4 fragColor;
void main() {
  vec4 base = vColor;
  if (uTextured) base *= texture(uTexture, vUv);
  float fog = clamp((length(vWorld - uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  fragColor = vec4(mix(base.rgb * vLight, uFogColor, fog), base.a);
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

// The square root lets the horizon's colour give way quickly: a ray with y = 0.25 is already
// halfway to the zenith. Below the horizon the change is complete at y = -1/6. The high power
// keeps the glow tight, as a cosine of 0.99 still gives about 0.53 but 0.9 almost nothing.
const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform vec3 uSunDirection;
out vec4 fragColor;
void main() {
  vec3 ray = normalize(vRay);
  vec3 color = ray.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(ray.y))
                            : mix(uHorizon, uBelow, min(-ray.y * 6.0, 1.0));
  // The sun's glow: the cosine to the sun to the 64th power, by squaring six times.
  float glow = max(dot(ray, uSunDirection), 0.0);
  glow *= glow; glow *= glow; glow *= glow; glow *= glow; glow *= glow; glow *= glow;
  fragColor = vec4(color + vec3(1.0, 0.95, 0.8) * glow * 0.6, 1.0);
}
)";

// Points towards the sun, not along its light. It has unit length because both shaders take dot
// products with it as cosines, and sharing it keeps the glow in the sky on the side the shapes are
// lit from.
const engine::Vector3 kSunDirection = engine::Vector3{0.4f, 0.8f, -0.45f}.normalized();

engine::Vector3 Rgb(engine::Color c) {
  return {c.r, c.g, c.b};
}

// t is not clamped: 0 gives a, 1 gives b.
engine::Vector3 Mix(engine::Vector3 a, engine::Vector3 b, float t) {
  return a + (b - a) * t;
}

// The weights add up to 1, so white gives 1 and a grey gives its own level.
float Luminance(engine::Vector3 c) {
  return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z;
}

// glUniform writes to the program in use, so `program` must already be bound with glUseProgram. A
// name the program lacks gives location -1, which OpenGL ignores.
void SetVec3(GLuint program, const char* name, engine::Vector3 v) {
  glUniform3f(glGetUniformLocation(program, name), v.x, v.y, v.z);
}

}  // namespace

SceneRenderer::SceneRenderer(TextureCache& textures) : textures_(textures) {
  meshProgram_ = BuildProgram("scene", kMeshVertex, kMeshFragment);
  skyProgram_ = BuildProgram("sky", kSkyVertex, kSkyFragment);
  // Stays without attributes: the sky's corners come from gl_VertexID, but a core profile still
  // needs a vertex array bound to draw.
  glGenVertexArrays(1, &skyVertexArray_);
  // Must exist before the uploads below, which record this buffer in each mesh's vertex array.
  glGenBuffers(1, &instanceBuffer_);
  for (int kind = 0; kind < kMeshKindCount; ++kind)
    Upload(static_cast<MeshKind>(kind));
}

SceneRenderer::~SceneRenderer() {
  for (GpuMesh& mesh : meshes_) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
  }
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &skyVertexArray_);
  glDeleteProgram(meshProgram_);
  glDeleteProgram(skyProgram_);
}

void SceneRenderer::Upload(MeshKind kind) {
  // The cast holds only while MeshKind lists the primitive shapes in the same order as
  // engine::PrimitiveShape.
  const Mesh mesh = kind == MeshKind::Figure ? MakeFigure()
                                             : MakeShape(static_cast<engine::PrimitiveShape>(kind));
  GpuMesh& gpu = meshes_[static_cast<size_t>(kind)];
  gpu.indexCount = static_cast<int>(mesh.indices.size());
  glGenVertexArrays(1, &gpu.vertexArray);
  // From here on the vertex array records the attribute layout and the index buffer, so Draw only
  // has to bind it.
  glBindVertexArray(gpu.vertexArray);
  glGenBuffers(1, &gpu.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.indices);
  // This binding belongs to the vertex array; unbinding it before the array is released would
  // leave the mesh without indices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  auto attribute = [&](GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    // The offset travels as a pointer but counts bytes into the buffer bound to GL_ARRAY_BUFFER at
    // this moment, so the vertex buffer must still be bound here.
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, offsetof(MeshVertex, position));
  attribute(1, 3, offsetof(MeshVertex, normal));
  attribute(2, 2, offsetof(MeshVertex, uv));
  attribute(3, 1, offsetof(MeshVertex, shade));
  // Per instance: the model matrix's four columns, then the colour.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto instanceStride = static_cast<GLsizei>(sizeof(DrawInstance));
  // Locations 4 to 8 start at bytes 0, 16, 32, 48 and 64. This relies on DrawInstance being
  // sixteen matrix floats followed directly by four colour floats; a field put before or between
  // them would shift what the shader reads.
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(4 + i);
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, instanceStride,
                          reinterpret_cast<const void*>(i * 4 * sizeof(float)));
    // Advances once per instance instead of once per vertex.
    glVertexAttribDivisor(4 + i, 1);
  }
  glBindVertexArray(0);
}

// Needs view.sky to be set. Leaves the sky's program bound, and depth writes and culling switched
// on, so a caller that wants otherwise must set them again afterwards.
void SceneRenderer::DrawSky(const SceneView& view, const Mat4& viewProjection) {
  const engine::Vector3 sky = Rgb(*view.sky);
  // Only where no shape has drawn: the depth buffer still holds the clear value there.
  glEnable(GL_DEPTH_TEST);
  // The triangle lies at depth 1, exactly the cleared value, so GL_LESS would reject it
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // The triangle winds counter-clockwise on screen, which counts as a back face under the
  // clockwise rule set in Draw, so culling would remove it.
  glDisable(GL_CULL_FACE);
  glUseProgram(skyProgram_);
  glUniformMatrix4fv(glGetUniformLocation(skyProgram_, "uInverseViewProjection"), 1, GL_FALSE,
                     viewProjection.Inverse().m.data());
  SetVec3(skyProgram_, "uZenith", sky * 0.82f);
  // The same mix as the fog colour in Draw, so that distant shapes melt into the sky behind them;
  // change both together.
  SetVec3(skyProgram_, "uHorizon", Mix(sky, {1, 1, 1}, 0.35f));
  SetVec3(skyProgram_, "uBelow", Mix(sky, {0.3f, 0.3f, 0.3f}, 0.6f));
  SetVec3(skyProgram_, "uSunDirection", kSunDirection);
  glBindVertexArray(skyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
}

void SceneRenderer::Draw(const SceneDraw& scene, int width, int height) {
  const SceneView& view = scene.view;
  glViewport(0, 0, width, height);
  const engine::Color bg = view.background;
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Without a camera the window shows just the background, and no further state has been touched.
  if (!view.hasCamera) return;

  const Mat4 viewProjection = view.projection * view.view;

  const engine::Vector3 light = view.sky ? Rgb(*view.sky) : Rgb(bg);
  const engine::Vector3 horizon = view.sky ? Mix(light, {1, 1, 1}, 0.35f) : light;
  // A light of luminance 0.3 gives 0.55. Black is held at 0.35 so the sun never goes out, and
  // anything from 0.75 up gives full strength.
  const float daylight = std::clamp(0.25f + Luminance(light), 0.35f, 1.0f);
  glUseProgram(meshProgram_);
  glUniformMatrix4fv(glGetUniformLocation(meshProgram_, "uViewProjection"), 1, GL_FALSE,
                     viewProjection.m.data());
  SetVec3(meshProgram_, "uSunDirection", kSunDirection);
  SetVec3(meshProgram_, "uSunColor", engine::Vector3{1.0f, 0.96f, 0.88f} * (0.75f * daylight));
  SetVec3(meshProgram_, "uSkyLight", Mix(light, {1, 1, 1}, 0.5f) * 0.62f);
  SetVec3(meshProgram_, "uGroundLight", engine::Vector3{0.3f, 0.29f, 0.28f});
  SetVec3(meshProgram_, "uFogColor", horizon);
  SetVec3(meshProgram_, "uEye", view.eye);
  // With a far plane at 1000, fading starts at 150 and is complete at 700, so shapes have
  // dissolved before the far plane cuts them off.
  glUniform2f(glGetUniformLocation(meshProgram_, "uFogRange"), view.farClip * 0.15f,
              view.farClip * 0.7f);
  glUniform1i(glGetUniformLocation(meshProgram_, "uTexture"), 0);
  const GLint textured = glGetUniformLocation(meshProgram_, "uTextured");

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The view mirrors the scene's left-handed axes into OpenGL's, which turns every winding round.
  glFrontFace(GL_CW);
  glActiveTexture(GL_TEXTURE0);
  bool blending = false;
  for (const DrawBatch& batch : scene.batches) {
    // Runs once, at the first see-through batch. Blending then stays on to the end of the loop, so
    // an opaque batch after this point would be drawn without depth writes.
    if (batch.transparent && !blending) {
      // The sky goes behind the see-through shapes.
      if (view.sky) DrawSky(view, viewProjection);
      // DrawSky bound its own program. The mesh uniforms set above are kept by their program and
      // need not be sent again.
      glUseProgram(meshProgram_);
      blending = true;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // See-through shapes are still hidden by opaque ones but do not hide each other. This has to
      // follow DrawSky, which turns depth writes back on.
      glDepthMask(GL_FALSE);
    }
    const GLuint texture = batch.texture ? textures_.Get(*batch.texture) : 0;
    // A texture name of 0 means no picture, and the shader then uses the plain colour.
    glUniform1i(textured, texture != 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    const GpuMesh& mesh = meshes_[static_cast<size_t>(batch.mesh)];
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Replaces the whole contents for each batch. The vertex arrays refer to the buffer by name,
    // so their attributes remain valid when its storage changes.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batch.instances.size() * sizeof(DrawInstance)),
                 batch.instances.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instances.size()));
  }
  // No see-through batch came up, so the loop has not drawn the sky yet.
  if (view.sky && !blending) DrawSky(view, viewProjection);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  // glClear obeys the depth mask too: left off, the next frame's depth buffer would not be
  // cleared.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace render
