// The adsettings command: a script chooses how the simulated ad networks answer.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/console/ad_settings.h"
#include "app/console/console.h"
#include "kits/ads/ad_network_settings.h"
#include "kits/ads/mobile/interstitial_ad.h"
#include "kits/ads/mobile/mobile_ads.h"
#include "kits/ads/vantor/advertisement.h"

namespace {

// Gives each test an empty directory named after it, under SB_TEST_TMP or else /tmp, so files left
// by an earlier run cannot affect this one. It must be called while a test is running, since
// current_test_info() is null otherwise.
std::filesystem::path ScratchDir() {
  const char* base = std::getenv("SB_TEST_TMP");
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir = std::filesystem::path(base ? base : "/tmp") / "console-ads" /
                              (std::string(test->test_suite_name()) + "." + test->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The temporary stream closes at the end of the statement, so the text is on disk before a script
// reads it. The parent directory must already exist.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file) << text;
}

// An engine with two simulated ad networks whose starting settings hold only empty defaults. Tests
// run a script against it and then ask Fills what the network answers.
struct ConsoleAdSettings : ::testing::Test {
  ConsoleAdSettings() {
    const auto settings = kits::ads::AdNetworkSettings::Parse(
        R"({"mobileAds": {"defaultAdUnit": {}}, "vantor": {"defaultPlacement": {}}})", "start");
    engine.AddSystem(
        std::make_unique<kits::ads::MobileAds>(settings.mobileAds, engine.log(), &engine.time()));
    engine.AddSystem(std::make_unique<kits::ads::vantor::Advertisement>(
        settings.vantor, engine.log(), &engine.time()));
    options.useAdSettings = console::AdSettingsChooser(engine);
  }

  // Whether a load of the unit fills, as the network answers now.
  bool Fills(const std::string& unit) {
    kits::ads::InterstitialAd ad(*engine.FindService<kits::ads::MobileAds>(), unit);
    // 0 means no answer yet, 1 loaded and 2 failed. Only one frame is run, so a load still
    // unanswered after it counts as not filled.
    std::atomic<int> answer = 0;
    ad.OnAdLoaded += [&] { answer = 1; };
    ad.OnAdFailedToLoad += [&](const kits::ads::AdError&) { answer = 2; };
    ad.LoadAd({});
    engine.Frame();
    return answer == 1;
  }

  int RunFile(const std::filesystem::path& script) {
    // Empties the text of an earlier run, so a test sees only what this script printed.
    out.str("");
    return console::RunConsole(engine, script, out, options);
  }

  const std::filesystem::path dir = ScratchDir();
  // Declared before the options, so the engine outlives the chooser made from it.
  engine::Engine engine;
  console::ConsoleOptions options;
  std::ostringstream out;
};

TEST_F(ConsoleAdSettings, AScriptChoosesTheSettingsFromAFileBesideIt) {
  std::filesystem::create_directories(dir / "ads");
  Write(dir / "ads" / "empty.json", R"({"mobileAds": {"adUnits": {"int": {"fill": "no-inventory"}},
                                                       "defaultAdUnit": {}}})");
  Write(dir / "waterfall.console", "adsettings ads/empty.json\n");
  // Checked before the script runs, to show that the later refusal comes from the chosen file.
  // Afterwards "int" has its own entry with no inventory, while "other" falls back to the default
  // unit and still fills.
  EXPECT_TRUE(Fills("int"));
  EXPECT_EQ(RunFile(dir / "waterfall.console"), 0) << out.str();
  EXPECT_FALSE(Fills("int"));
  EXPECT_TRUE(Fills("other"));
}

TEST_F(ConsoleAdSettings, ABadFileIsAScriptErrorThatSaysWhy) {
  Write(dir / "typo.json", R"({"mobileAds": {"adUnits": {"int": {"fil": "loaded"}}}})");
  // Three faulty lines in one script: a misspelt key, a file that does not exist and a missing
  // argument. All three messages are expected, so a failed line must not stop the ones after it,
  // and the run as a whole returns 2.
  Write(dir / "bad.console", "adsettings typo.json\nadsettings missing.json\nadsettings\n");
  EXPECT_EQ(RunFile(dir / "bad.console"), 2);
  const std::string printed = out.str();
  EXPECT_NE(printed.find("line 1: adsettings typo.json\n  error: "), std::string::npos) << printed;
  EXPECT_NE(printed.find("mobileAds.adUnits.\"int\""), std::string::npos) << printed;
  EXPECT_NE(printed.find("line 2: adsettings missing.json\n  error: "), std::string::npos);
  EXPECT_NE(printed.find("missing.json: cannot be read"), std::string::npos) << printed;
  EXPECT_NE(printed.find("usage: adsettings FILE"), std::string::npos) << printed;
  // The networks keep what they had.
  EXPECT_TRUE(Fills("int"));
}

TEST_F(ConsoleAdSettings, WithoutAdNetworksTheCommandIsRefused) {
  // Takes away the chooser set by the fixture; the networks themselves stay in the engine. The
  // named file is never written, yet the expected message is about the networks, not about an
  // unreadable file.
  options.useAdSettings = nullptr;
  Write(dir / "ads.console", "adsettings whatever.json\n");
  EXPECT_EQ(RunFile(dir / "ads.console"), 2);
  EXPECT_NE(out.str().find("this console drives no ad networks"), std::string::npos) << out.str();
}

}  // namespace
