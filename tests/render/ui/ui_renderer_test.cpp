#include "render/ui/ui_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace render {
namespace {

struct RunCase {
  const char* name;
  unsigned int first;
  // One letter a corner, from index `first` on: p plain, t reads the picture.
  std::string corners;
  std::vector<UiRun> expected;
};

TEST(SplitPlainRuns, KeepsEveryTriangleOnceInOrderWithItsProgram) {
  const std::vector<RunCase> cases = {
      {"nothing", 0, "", {}},
      {"all plain", 0, "pppppp", {{true, 0, 6}}},
      {"all textured", 0, "tttttt", {{false, 0, 6}}},
      {"plain, text, plain", 0, "ppppppttttttppp", {{true, 0, 6}, {false, 6, 6}, {true, 12, 3}}},
      // A triangle with a single corner on the picture reads it.
      {"one corner reads", 0, "ppppptppp", {{true, 0, 3}, {false, 3, 3}, {true, 6, 3}}},
      {"from an offset", 30, "tttppp", {{false, 30, 3}, {true, 33, 3}}},
  };
  for (const RunCase& c : cases) {
    const auto plainCorner = [&](unsigned int index) {
      return c.corners.at(index - c.first) == 'p';
    };
    EXPECT_EQ(SplitPlainRuns(c.first, static_cast<unsigned int>(c.corners.size()), plainCorner),
              c.expected)
        << c.name;
  }
}

}  // namespace
}  // namespace render
