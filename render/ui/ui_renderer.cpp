/*
 * Turns one frame of ImGui's draw data into OpenGL draw calls on the default framebuffer. The
 * constructor builds two programs that share a vertex shader and records the vertex format in a
 * vertex array. For each list, Draw uploads the vertices and indices, then goes through its
 * commands in order, setting a scissor box for each. Commands that use the font atlas go through
 * SplitPlainRuns, so that runs of single-colour triangles skip the texture fetch; commands with
 * another texture are drawn whole.
 */
#include "render/ui/ui_renderer.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>

#include "render/gl/gl.h"
#include "render/gl/shader.h"

namespace render {

namespace {

// Maps ImGui's y-down coordinates to clip space. With a display of 1920 x 1080 at 0, 0, the point
// (0, 0) becomes (-1, 1) and (960, 540) becomes (0, 0).
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec4 uScreen;  // left, top, 2 / width, -2 / height
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = uv;
  vColor = color;
  gl_Position = vec4((position - uScreen.xy) * uScreen.zw + vec2(-1.0, 1.0), 0.0, 1.0);
}
)";

const char* kTexturedFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uPicture, vUv);
}
)";

const char* kPlainFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

// With a buffer bound, OpenGL reads its pointer arguments as byte offsets into that buffer.
const void* Offset(size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

}  // namespace

std::vector<UiRun> SplitPlainRuns(unsigned int first, unsigned int count,
                                  const std::function<bool(unsigned int index)>& plainCorner) {
  std::vector<UiRun> runs;
  // Drops a trailing incomplete triangle: first 6 and count 8 give end 12, so only the triangles
  // at 6 and 9 are visited.
  const unsigned int end = first + count - count % 3;
  for (unsigned int t = first; t < end; t += 3) {
    const bool plain = plainCorner(t) && plainCorner(t + 1) && plainCorner(t + 2);
    // A new run starts empty and the next line gives it its first triangle, so no run returned has
    // a count of 0.
    if (runs.empty() || runs.back().plain != plain) runs.push_back({plain, t, 0});
    runs.back().count += 3;
  }
  return runs;
}

UiRenderer::UiRenderer() {
  textured_ = BuildProgram("widgets", kVertex, kTexturedFragment);
  plain_ = BuildProgram("plain widgets", kVertex, kPlainFragment);
  texturedScreen_ = glGetUniformLocation(textured_, "uScreen");
  plainScreen_ = glGetUniformLocation(plain_, "uScreen");
  // glUniform1i acts on the program in use. Unit 0 must match the unit Draw activates before
  // binding textures.
  glUseProgram(textured_);
  glUniform1i(glGetUniformLocation(textured_, "uPicture"), 0);
  glUseProgram(0);
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indices_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  // The vertex array remembers this binding, which is why Draw binds only the vertex buffer again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        Offset(offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        Offset(offsetof(ImDrawVert, uv)));
  // Normalised: each colour byte from 0 to 255 reaches the shader as 0.0 to 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                        Offset(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

UiRenderer::~UiRenderer() {
  glDeleteBuffers(1, &vertices_);
  glDeleteBuffers(1, &indices_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteProgram(textured_);
  glDeleteProgram(plain_);
}

void UiRenderer::Draw(const ImDrawData& data) {
  const ImVec2 scale = data.FramebufferScale;
  const float width = data.DisplaySize.x * scale.x;
  const float height = data.DisplaySize.y * scale.y;
  // Also keeps a zero display size away from the divisions below.
  if (width <= 0 || height <= 0 || data.CmdListsCount == 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  const float screen[4] = {data.DisplayPos.x, data.DisplayPos.y, 2 / data.DisplaySize.x,
                           -2 / data.DisplaySize.y};
  glUseProgram(plain_);
  glUniform4fv(plainScreen_, 1, screen);
  glUseProgram(textured_);
  glUniform4fv(texturedScreen_, 1, screen);
  // Tracks the program in use across lists and commands, so the draw lambda switches only on a
  // change.
  unsigned int program = textured_;
  glActiveTexture(GL_TEXTURE0);
  // A sampler object left on the unit would override the texture's own filtering.
  glBindSampler(0, 0);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  const ImTextureID atlas = ImGui::GetIO().Fonts->TexID;
  const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    glBufferData(
        GL_ARRAY_BUFFER,
        static_cast<GLsizeiptr>(static_cast<size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert)),
        list.VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(
        GL_ELEMENT_ARRAY_BUFFER,
        static_cast<GLsizeiptr>(static_cast<size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx)),
        list.IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback) {
        // The reset value is a marker, not a function that can be called.
        if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(&list, &cmd);
        continue;
      }
      const float x0 = (cmd.ClipRect.x - data.DisplayPos.x) * scale.x;
      const float y0 = (cmd.ClipRect.y - data.DisplayPos.y) * scale.y;
      const float x1 = (cmd.ClipRect.z - data.DisplayPos.x) * scale.x;
      const float y1 = (cmd.ClipRect.w - data.DisplayPos.y) * scale.y;
      if (x1 <= x0 || y1 <= y0 || cmd.ElemCount == 0) continue;
      // Scissor boxes count y from the bottom: with height 1080, y0 100 and y1 300, the box starts
      // at 780 and is 200 tall.
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(height - y1),
                static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
      const auto texture = static_cast<GLuint>(reinterpret_cast<uintptr_t>(cmd.TextureId));
      const auto draw = [&](bool plain, unsigned int first, unsigned int count) {
        const unsigned int wanted = plain ? plain_ : textured_;
        if (wanted != program) glUseProgram(program = wanted);
        if (!plain) glBindTexture(GL_TEXTURE_2D, texture);
        // The base vertex is added to each index, as plainCorner does by hand when it looks up a
        // corner.
        glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(count),
                                 sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                 Offset(first * sizeof(ImDrawIdx)),
                                 static_cast<GLint>(cmd.VtxOffset));
      };
      // The white pixel's coordinates mean something only in the atlas.
      if (cmd.TextureId != atlas) {
        draw(false, cmd.IdxOffset, cmd.ElemCount);
        continue;
      }
      // Shapes of one colour read only the atlas's white pixel.
      const auto plainCorner = [&](unsigned int index) {
        const int vertex =
            static_cast<int>(cmd.VtxOffset) + list.IdxBuffer[static_cast<int>(index)];
        const ImVec2 uv = list.VtxBuffer[vertex].uv;
        return uv.x == white.x && uv.y == white.y;
      };
      // Runs keep the list's order, which blending of overlapping shapes depends on.
      for (const UiRun& run : SplitPlainRuns(cmd.IdxOffset, cmd.ElemCount, plainCorner))
        draw(run.plain, run.first, run.count);
    }
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

}  // namespace render
