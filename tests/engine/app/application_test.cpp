/*
 * Checks which links the application service agrees to open, how it logs the ones it refuses, and
 * how the desktop opener passes a link on to xdg-open. The first tests replace the opener with one
 * that records links, so nothing is launched. The desktop tests run the real opener against a
 * script placed first on PATH, and wait for the file that the script writes. They change the
 * environment of the whole test process and put it back afterwards.
 */
#include "engine/app/application.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/desktop_url_opener.h"
#include "engine/core/engine.h"
#include "engine/settings/scratch_dir.h"

namespace {

struct AppFixture : ::testing::Test {
  engine::Engine engine;
  // Refers to the service held by engine, so engine has to be declared before it.
  engine::Application& app = engine.Service<engine::Application>();
  std::vector<std::string> handedOver;

  AppFixture() {
    app.SetUrlOpener([this](const std::string& url) { handedOver.push_back(url); });
  }
};

struct UrlCase {
  const char* url;
  std::optional<std::string> opened;  // what reaches the opener, when accepted
};

// A link needs http or https in either case, then // and a host; a user name or port alone is not
// a host. Spaces and line ends around the link are trimmed, but a space, control character or
// non-ASCII byte inside it is refused. Accepted links are otherwise passed on unchanged, capitals
// included.
TEST_F(AppFixture, OpensOnlyHttpAndHttpsLinksAndLogsEachRefusal) {
  const UrlCase cases[] = {
      {"https://play.google.com/store/apps/details?id=com.example.game",
       "https://play.google.com/store/apps/details?id=com.example.game"},
      {"http://example.com", "http://example.com"},
      {"HTTPS://Example.com/Path#top", "HTTPS://Example.com/Path#top"},
      {"https://user@example.com:8080/a?b=%20c", "https://user@example.com:8080/a?b=%20c"},
      {" https://example.com/link\r\n", "https://example.com/link"},
      {"market://details?id=com.example.game", std::nullopt},
      {"itms-apps://itunes.apple.com/app/id1", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"ftp://example.com/file", std::nullopt},
      {"data:text/html,<b>x</b>", std::nullopt},
      {"http:example.com", std::nullopt},
      {"//example.com", std::nullopt},
      {"http://", std::nullopt},
      {"https:///path", std::nullopt},
      {"https://user@/path", std::nullopt},
      {"https://:80/", std::nullopt},
      {"http://x y", std::nullopt},
      {"https://example.com/a\tb", std::nullopt},
      {"https://example.com/\x01", std::nullopt},
      {"https://example.com/\xC3\xA9", std::nullopt},
      {"-https://example.com", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
  };
  std::vector<std::string> expected;
  for (const UrlCase& c : cases) {
    // Throws away earlier lines, so the next TakeNew returns only what this link logged.
    engine.log().TakeNew();
    const bool accepted = app.OpenURL(c.url);
    const auto lines = engine.log().TakeNew();
    EXPECT_EQ(accepted, c.opened.has_value()) << '"' << c.url << '"';
    if (c.opened) {
      expected.push_back(*c.opened);
      EXPECT_TRUE(lines.empty()) << c.url;
    } else {
      ASSERT_EQ(lines.size(), 1u) << c.url;
      // Searching backwards from position 0 can match only at the start, so this tests for a
      // prefix.
      EXPECT_EQ(lines[0].rfind("refused to open ", 0), 0u) << lines[0];
    }
  }
  // Both lists must hold the accepted links in order, so a refused link that reached either one
  // would show up here.
  EXPECT_EQ(app.openedUrls(), expected);
  EXPECT_EQ(handedOver, expected);
}

// The newline inside the link comes out as the four characters \x0A. Written raw, it would split
// the entry and make "fake line" look like a log line of its own.
TEST_F(AppFixture, RefusalLineShowsControlCharactersEscaped) {
  app.OpenURL("https://example.com/\nfake line");
  const auto lines = engine.log().Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("https://example.com/\\x0Afake line"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find('\n'), std::string::npos);
}

TEST_F(AppFixture, DeviceFactsAreSettableAndServiceIsOnePerEngine) {
  EXPECT_EQ(&engine.Service<engine::Application>(), &app);
  EXPECT_FALSE(app.quitRequested());
  app.Quit();
  EXPECT_TRUE(app.quitRequested());

  EXPECT_EQ(app.deviceType(), engine::DeviceType::Desktop);
  app.SetDeviceType(engine::DeviceType::Handheld);
  EXPECT_EQ(app.deviceType(), engine::DeviceType::Handheld);

  EXPECT_EQ(app.sleepTimeout(), engine::SleepTimeout::SystemSetting);
  app.SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  // The timeout compares with plain integers, and NeverSleep is -1.
  EXPECT_EQ(app.sleepTimeout(), -1);

  using engine::NetworkReachability;
  for (auto r :
       {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
        NetworkReachability::ReachableViaLocalAreaNetwork}) {
    app.SetInternetReachability(r);
    EXPECT_EQ(app.internetReachability(), r);
  }
  // Fixes the number behind the name, so reordering the enumerators is noticed.
  EXPECT_EQ(static_cast<int>(NetworkReachability::ReachableViaCarrierDataNetwork), 1);

  app.SetIdentifier("com.example.game");
  app.SetVersion("1.4");
  app.SetProductName("Example");
  EXPECT_EQ(app.identifier(), "com.example.game");
  EXPECT_EQ(app.version(), "1.4");
  EXPECT_EQ(app.productName(), "Example");
}

// Puts a stand-in xdg-open first on PATH that writes its arguments, one per line, to a file.
class DesktopOpenerTest : public ::testing::Test {
 protected:
  static constexpr const char* kVariables[] = {"PATH", "DISPLAY", "WAYLAND_DISPLAY"};

  DesktopOpenerTest() {
    // Only variables that are set are saved. One that was unset has no entry, and the destructor
    // therefore leaves it unset.
    for (const char* name : kVariables)
      if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
    const auto script = dir_ / "xdg-open";
    // The script writes the argument count and the arguments to args.tmp and then renames it to
    // args. The waiting test looks for args, so it does not read a half-written file.
    std::ofstream(script) << "#!/bin/sh\necho \"$#\" > \"" << (dir_ / "args.tmp").string()
                          << "\"\nprintf '%s\\n' \"$@\" >> \"" << (dir_ / "args.tmp").string()
                          << "\"\nmv \"" << (dir_ / "args.tmp").string() << "\" \""
                          << Output().string() << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    // The old PATH stays behind the scratch directory because the script itself needs mv.
    setenv("PATH", (dir_.path().string() + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
    // With this one gone, DISPLAY alone decides whether there is a display, and each test sets or
    // clears it.
    unsetenv("WAYLAND_DISPLAY");
  }
  ~DesktopOpenerTest() override {
    for (const char* name : kVariables)
      unsetenv(name);
    for (const auto& [name, value] : saved_)
      setenv(name.c_str(), value.c_str(), 1);
  }
  std::filesystem::path Output() const { return dir_ / "args"; }
  // The opener's process runs on its own, so this polls for up to 5 seconds (500 waits of 10 ms)
  // and returns nullopt if the file never appears.
  std::optional<std::string> WaitForOutput() const {
    for (int i = 0; i < 500 && !std::filesystem::exists(Output()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!std::filesystem::exists(Output())) return std::nullopt;
    std::stringstream text;
    text << std::ifstream(Output()).rdbuf();
    return text.str();
  }

  sbtest::ScratchDir dir_;
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(DesktopOpenerTest, PassesTheLinkAsOneArgumentWithoutAShell) {
  setenv("DISPLAY", ":99", 1);
  // A shell would split this link at ; and &, expand ${IFS} and $(id), and stumble over the
  // quotes. An argument count of 1 and an unchanged link show that none of this happened.
  const std::string url = "https://example.com/a;touch${IFS}pwned&b=$(id)'\"";
  engine::DesktopUrlOpener(url);
  const auto args = WaitForOutput();
  ASSERT_TRUE(args) << "the stand-in opener did not run";
  EXPECT_EQ(*args, "1\n" + url + "\n");
}

TEST_F(DesktopOpenerTest, DoesNothingWithoutADisplay) {
  unsetenv("DISPLAY");
  engine::DesktopUrlOpener("https://example.com/");
  // There is no event to wait for when nothing should happen, so the test allows 200 ms for a
  // wrongly started script to write its file.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(std::filesystem::exists(Output()));
}

}  // namespace
