// Files read with a bound: whatever the path names (a file too large, a device without end, a
// folder, nothing), the read ends with the text or a named refusal.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/files/capped_file.h"
#include "engine/settings/scratch_dir.h"

namespace {

TEST(CappedFile, ReadsUpToTheCapAndRefusesByNameBeyondIt) {
  sbtest::ScratchDir scratch;
  const auto small = scratch.path() / "small.txt";
  std::ofstream(small) << "twelve bytes";
  const auto big = scratch.path() / "big.bin";
  std::ofstream(big).close();
  std::filesystem::resize_file(big, 200000);  // sparse: no time spent writing it
  struct Case {
    std::filesystem::path file;
    size_t cap;
    const char* text;  // null when refused
    const char* says;
  };
  const Case cases[] = {
      {small, 12, "twelve bytes", ""},
      {small, 11, nullptr, "is larger than 11 bytes"},
      {big, 100000, nullptr, "is larger than 100000 bytes"},
      {"/dev/zero", 1 << 20, nullptr, "is larger than 1048576 bytes"},
      {scratch.path(), 100, nullptr, "is a folder, not a file"},
      {scratch.path() / "nowhere", 100, nullptr, "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    std::string problem;
    const auto text = engine::ReadCappedFile(c.file, c.cap, problem);
    if (c.text) {
      ASSERT_TRUE(text);
      EXPECT_EQ(*text, c.text);
    } else {
      EXPECT_FALSE(text);
      EXPECT_EQ(problem, c.says);
    }
  }
}

}  // namespace
