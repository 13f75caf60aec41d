/*
 * Checks how the settings of the ad networks are read from JSON: the example file as a whole, the
 * messages for mistakes, comments in the text, and which files are read at all. Load takes a path,
 * while Parse takes the text and a source name that goes in front of its messages. Both refuse by
 * throwing std::runtime_error. The tests that care about the wording therefore catch the error and
 * look at its text, and report a failure if nothing was thrown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "kits/ads/ad_network_settings.h"
#include "kits/ads/vantor/vantor_types.h"

using kits::ads::AdNetworkSettings;
using kits::ads::Fill;
using kits::ads::ShowOutcome;

namespace {

// The build has to define SB_TESTS_DIR as the root of the tests' folder.
const std::filesystem::path kExample =
    std::filesystem::path(SB_TESTS_DIR) / "kits" / "data" / "ad_networks.json";

// The expected values repeat those of the example file, so a change to one needs the same change
// to the other.
TEST(AdNetworkSettings, TheDocumentedExampleReadsAsWritten) {
  const AdNetworkSettings settings = AdNetworkSettings::Load(kExample);
  const auto& mobile = settings.mobileAds;
  EXPECT_EQ(mobile.delayScale, 1.0);
  EXPECT_EQ(mobile.initializationDelay, 0.5);
  // An assertion that ends the test, because the second entry is read right after it.
  ASSERT_EQ(mobile.adapters.size(), 2u);
  EXPECT_EQ(mobile.adapters[1].className, "VideoMediationAdapter");
  EXPECT_EQ(mobile.adapters[1].state, kits::ads::AdapterState::NotReady);
  ASSERT_TRUE(mobile.defaultAdUnit);
  // A comment in the example must not turn up as an ad unit.
  EXPECT_EQ(mobile.adUnits.count("// first load finds nothing, every later one fills"), 0u);

  const auto& interstitial = mobile.adUnits.at("example-interstitial");
  // The order matters: the first load finds nothing and the next one fills.
  EXPECT_EQ(interstitial.fill, (std::vector<Fill>{Fill::NoInventory, Fill::Loaded}));
  EXPECT_EQ(interstitial.loadDelay, 0.8);
  const auto& rectangle = mobile.adUnits.at("example-rectangle");
  EXPECT_EQ(rectangle.fill, std::vector<Fill>{Fill::Error});
  EXPECT_EQ(rectangle.error.code, 2);
  EXPECT_EQ(rectangle.error.message, "Network error.");
  const auto& rewarded = mobile.adUnits.at("example-rewarded");
  EXPECT_EQ(rewarded.show,
            (std::vector<ShowOutcome>{ShowOutcome::Completed, ShowOutcome::Skipped}));
  EXPECT_EQ(rewarded.reward.type, "coins");
  EXPECT_EQ(rewarded.reward.amount, 50);
  // The value is optional and is dereferenced on the next line, so its absence has to end the test
  // here.
  ASSERT_TRUE(mobile.adUnits.at("example-rewarded-interstitial").paid);
  // In millionths of a currency unit: 12000 is 0.012.
  EXPECT_EQ(mobile.adUnits.at("example-rewarded-interstitial").paid->valueMicros, 12000);

  const auto& vantor = settings.vantor;
  EXPECT_FALSE(vantor.initializationFails);
  const auto& video = vantor.placements.at("example-rewarded-video");
  EXPECT_EQ(video.error.code, static_cast<int32_t>(kits::ads::vantor::LoadError::Timeout));
  EXPECT_TRUE(video.click);
  ASSERT_TRUE(vantor.defaultPlacement);
  EXPECT_EQ(vantor.defaultPlacement->fill, std::vector<Fill>{Fill::NoInventory});

  // One call has to reach both networks; the copy leaves the loaded settings as they were.
  AdNetworkSettings copy = settings;
  copy.SetDelayScale(0);
  EXPECT_EQ(copy.mobileAds.delayScale, 0);
  EXPECT_EQ(copy.vantor.delayScale, 0);
}

TEST(AdNetworkSettings, MistakesAreRefusedWithTheSourceAndThePathToTheValue) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each message is looked up as a part of the error text, so some cases leave out the source
  // name. Positions count from 1: after {"mobileAds": and its space, 14 characters in all, the
  // text ends at column 15. A number too large for a double, such as 1e400, is refused at its
  // first digit, and a repeated key at its second appearance.
  const Case cases[] = {
      {R"({"mobileAds": {"adUnits": {"u": {"loadDelya": 1}}}})",
       "settings.json: mobileAds.adUnits.\"u\".loadDelya: unknown key"},
      {R"({"mobileAds": {"adUnits": {"u": {"fill": ["loaded", "lodaed"]}}}})",
       "settings.json: mobileAds.adUnits.\"u\".fill[1]: expected one of loaded, no-inventory, "
       "error"},
      {R"({"mobileAds": {"adUnits": {"u": {"show": "undetermined"}}}})",
       "mobileAds.adUnits.\"u\".show: expected one of completed, skipped, failed"},
      {R"({"mobileAds": {"adUnits": {"u": {"loadDelay": -1}}}})", "expected seconds"},
      {R"({"mobileAds": {"adUnits": {"u": {"error": {"code": "NoFill"}}}}})",
       "mobileAds.adUnits.\"u\".error.code: expected an integer"},
      {R"({"mobileAds": {"adapters": [{"state": "ready"}]}})",
       "mobileAds.adapters[0]: an adapter needs a className"},
      {R"({"vantor": {"placements": {"p": {"error": {"code": "Broken"}}}}})",
       "vantor.placements.\"p\".error.code: unknown error \"Broken\""},
      {R"({"vantor": {"initialization": "maybe"}})", "vantor.initialization: expected one of"},
      {R"({"mobileAds": {}, "vantor": {}, "extra": 1})", "extra: unknown key"},
      {R"({"mobileAds": )", "settings.json: invalid JSON at line 1, column 15"},
      {R"({"delayScale": 1e400})", "settings.json: invalid JSON at line 1, column 16"},
      {"{\"mobileAds\": {},\n \"mobileAds\": {}}",
       "settings.json: at line 2, column 2: key \"mobileAds\" is given twice in one object"},
      {R"({"vantor": {"placements": {"p": {"fill": "loaded", "fill": "error"}}}})",
       "settings.json: at line 1, column 52: key \"fill\" is given twice in one object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      AdNetworkSettings::Parse(c.json, "settings.json");
      // Reached only when Parse returns, which means that the mistake went unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST(AdNetworkSettings, CommentsAreAllowedAsInTheSceneFiles) {
  // Has both kinds of comment, one to the end of the line and one inside the object. The scale
  // stands at the top level and still reaches the mobile ads.
  const AdNetworkSettings settings = AdNetworkSettings::Parse(
      "// how the networks answer\n{\"delayScale\": 2 /* twice as slow */}", "settings.json");
  EXPECT_EQ(settings.mobileAds.delayScale, 2);
}

// A file name may be anything the command line is given: the reader refuses, quickly and naming
// the file, what it would never finish reading or should not hold in memory.
TEST(AdNetworkSettings, OnlyARegularFileOfBoundedSizeIsRead) {
  // The first of these devices never ends and the second is empty, yet both get the same answer,
  // because the kind of file decides.
  for (const char* device : {"/dev/zero", "/dev/null"}) {
    try {
      AdNetworkSettings::Load(device);
      ADD_FAILURE() << device << " accepted";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()),
                std::string(device) + ": cannot be read (not a regular file)");
    }
  }
  const std::filesystem::path big =
      std::filesystem::temp_directory_path() / "sb-ad-settings-too-big.json";
  {
    // The stream lives in a block of its own, so the file is written out and closed before it is
    // loaded.
    std::ofstream out(big, std::ios::binary);
    // Spaces keep the JSON valid, so size is the one reason to refuse it. The 17 other characters
    // take the file just over the cap.
    out << "{\"delayScale\": 1" << std::string(AdNetworkSettings::kMaxFileBytes, ' ') << "}";
  }
  try {
    AdNetworkSettings::Load(big);
    ADD_FAILURE() << "a file over the cap was accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("an ad settings file holds at most 1048576"),
              std::string::npos)
        << error.what();
  }
  std::filesystem::remove(big);
  // A missing file is reported by the same type of exception as a refused one.
  EXPECT_THROW(AdNetworkSettings::Load("/no/such/settings.json"), std::runtime_error);
}

}  // namespace
