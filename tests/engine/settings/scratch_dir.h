/*
 * Gives a test a directory of its own that disappears with the object. The constructor builds a
 * name from the running test and lets mkdtemp make it unique; the destructor restores access and
 * then deletes the tree.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace sbtest {

// A new directory for the running test below $SB_TEST_TMP (else the system temp directory),
// removed with everything in it afterwards, whatever permissions the test left on it.
class ScratchDir {
 public:
  ScratchDir() {
    // An empty SB_TEST_TMP counts as unset.
    const char* base = std::getenv("SB_TEST_TMP");
    std::filesystem::path root =
        base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(root);
    std::string name = "scratch";
    if (const auto* test = testing::UnitTest::GetInstance()->current_test_info())
      name = std::string(test->test_suite_name()) + "." + test->name();
    // Names of parameterized tests contain slashes, which would otherwise be read as
    // subdirectories.
    for (char& c : name)
      if (c == '/') c = '_';
    // mkdtemp replaces the six X characters in place, so it needs a writable string.
    std::string pattern = (root / (name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::filesystem::filesystem_error("mkdtemp", pattern, {});
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    // Access to the top directory comes first, or it could not be listed. The loop then opens up
    // each subdirectory before the iterator steps into it.
    MakeWritable(path_);
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
      if (it->is_directory(ignored)) MakeWritable(it->path());
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the same directory a second time.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  static void MakeWritable(const std::filesystem::path& dir) {
    std::error_code ignored;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }

  std::filesystem::path path_;
};

}  // namespace sbtest
