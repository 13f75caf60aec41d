#pragma once

#include <functional>
#include <vector>

struct ImDrawData;

namespace render {

// Consecutive triangles of an index list drawn alike.
struct UiRun {
  bool plain = false;
  unsigned int first = 0, count = 0;  // indices
  bool operator==(const UiRun&) const = default;
};

// The triangles of indices [first, first + count) in runs: those whose three corners are all
// plain and the others, in their order, each run as long as it can be.
std::vector<UiRun> SplitPlainRuns(unsigned int first, unsigned int count,
                                  const std::function<bool(unsigned int index)>& plainCorner);

// Draws Dear ImGui's lists of a frame with OpenGL 3.3 over what the window shows. Shapes of one
// colour (those that read only the font atlas's white pixel) are drawn by a program that reads
// no picture: on a software renderer the widgets' faces, bars and edges then cost less, and
// look the same. Needs a current GL context for its whole life; the font atlas's
// texture is the ImGui back end's.
class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void Draw(const ImDrawData& data);

 private:
  unsigned int textured_ = 0, plain_ = 0;
  int texturedScreen_ = -1, plainScreen_ = -1;
  unsigned int vertexArray_ = 0, vertices_ = 0, indices_ = 0;
};

}  // namespace render
