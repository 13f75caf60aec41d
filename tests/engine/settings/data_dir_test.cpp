/*
 * Checks which directory is chosen for an application's data and that the settings file ends up
 * inside it. The fixture saves the environment variables that matter, lets a test set them to
 * paths below a scratch directory, and restores them at the end. The table test covers the order
 * of the sources; the other test saves a real store at the default path.
 */
#include "engine/settings/data_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <optional>
#include <string>

#include "engine/settings/scratch_dir.h"
#include "engine/settings/settings_store.h"

namespace {

namespace fs = std::filesystem;

// Sets the variables the data directory depends on for one test, and puts them back afterwards.
class DataDirTest : public testing::Test {
 protected:
  static constexpr const char* kVariables[] = {"MYAPP_DATA_DIR", "XDG_DATA_HOME", "HOME"};

  DataDirTest() {
    // The value is copied into a string because a later setenv or unsetenv may invalidate the
    // pointer from getenv. A variable that is not set gets no entry, which tells the destructor to
    // unset it again.
    for (const char* name : kVariables)
      if (const char* value = std::getenv(name)) saved_[name] = value;
  }
  ~DataDirTest() override {
    for (const char* name : kVariables) {
      if (auto it = saved_.find(name); it != saved_.end())
        setenv(name, it->second.c_str(), 1);
      else
        unsetenv(name);
    }
  }
  // An empty value unsets the variable; `root` stands for the scratch directory.
  void Set(const char* name, const std::string& value) {
    // With the scratch directory at /tmp/s, "root/env" becomes "/tmp/s/env", while "xdg" has no
    // "root" in it and stays relative.
    std::string text = value;
    if (auto at = text.find("root"); at != std::string::npos) text.replace(at, 4, dir_.path());
    if (text.empty())
      unsetenv(name);
    else
      setenv(name, text.c_str(), 1);
  }

  sbtest::ScratchDir dir_;
  std::map<std::string, std::string> saved_;
};

TEST_F(DataDirTest, ChoosesTheFirstSourceThatIsSetAndCreatesIt) {
  struct Case {
    const char* name;
    const char* flag;
    const char* override_dir;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"flag wins", "root/flag", "root/env", "root/xdg", "root/home", "root/flag"},
      {"then the override variable", "", "root/env", "root/xdg", "root/home", "root/env"},
      {"then XDG_DATA_HOME", "", "", "root/xdg", "root/home", "root/xdg/myapp"},
      {"a relative XDG_DATA_HOME is ignored", "", "", "xdg", "root/home",
       "root/home/.local/share/myapp"},
      {"then HOME", "", "", "", "root/home", "root/home/.local/share/myapp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case sets or clears all three variables, so nothing carries over from the case before.
    Set("MYAPP_DATA_DIR", c.override_dir);
    Set("XDG_DATA_HOME", c.xdg);
    Set("HOME", c.home);
    std::string flag = c.flag;
    // The flag is passed as an argument and not through Set, so its leading "root", four
    // characters, is replaced here.
    if (!flag.empty()) flag.replace(0, 4, dir_.path());
    std::string expected = c.expected;
    expected.replace(0, 4, dir_.path());

    const fs::path found = engine::DataDirectory("myapp", flag);
    EXPECT_EQ(found, fs::path(expected));
    EXPECT_TRUE(fs::is_directory(found));
  }
}

TEST_F(DataDirTest, DefaultSettingsFileLivesInTheDataDirectory) {
  // Neither "nested" nor "data" exists yet, so the Save below works only if the whole path gets
  // created.
  Set("MYAPP_DATA_DIR", "root/nested/data");
  const fs::path file = engine::SettingsStore::DefaultPath("myapp");
  EXPECT_EQ(file, dir_.path() / "nested" / "data" / "settings.db");

  engine::Log log;
  engine::SettingsStore store(file, log);
  store.SetInt("a", 1);
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(fs::exists(file));
}

}  // namespace
