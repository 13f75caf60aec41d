/*
 * Stands in for the ad service in tests and keeps a call log instead of showing ads. The overrides
 * pass their names to Record, which appends to `calls` and hands back `ready`; the readiness
 * queries return that value and the other operations drop it. A test sets `ready`, drives the code
 * that asks for ads, then reads `calls` or Count.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/ads/handler.h"

namespace silverback::testing {

// An ad facade for tests: records every operation it receives by name, in order. The banner
// position of ShowMediumBanner is recorded as "ShowMediumBanner(4)". Each "Is...Ready" answers
// `ready`; the rewarded shows keep the last delegate so a test can pay the reward.
class RecordingHandler : public Handler {
  SB_COMPONENT(RecordingHandler, Handler)
 public:
  std::vector<std::string> calls;
  // Interstitial, banner and rewarded queries share this flag, so one kind cannot be ready while
  // another is not.
  bool ready = false;
  // Both rewarded shows write here, so a second show replaces the first delegate. Nothing in this
  // class invokes or clears it.
  RewardUserDelegate lastDelegate;

  // Matches whole entries: after a show at position 4, "ShowMediumBanner" counts 0 and
  // "ShowMediumBanner(4)" counts 1.
  int Count(const std::string& name) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
  }

  bool IsInterstitialAdReady() override { return Record("IsInterstitialAdReady"); }
  void ShowInterstitialAd() override { Record("ShowInterstitialAd"); }
  void LoadInterstitialAd() override { Record("LoadInterstitialAd"); }
  bool IsSmallFirstBannerReady() override { return Record("IsSmallFirstBannerReady"); }
  void Load_SmallBanner1() override { Record("Load_SmallBanner1"); }
  void Show_SmallBanner1() override { Record("Show_SmallBanner1"); }
  void Hide_SmallBanner1Event() override { Record("Hide_SmallBanner1Event"); }
  bool IsSecondBannerReady() override { return Record("IsSecondBannerReady"); }
  void Load_SmallBanner2() override { Record("Load_SmallBanner2"); }
  void Show_SmallBanner2() override { Record("Show_SmallBanner2"); }
  void Hide_SmallBanner2Event() override { Record("Hide_SmallBanner2Event"); }
  bool IsMediumBannerReady() override { return Record("IsMediumBannerReady"); }
  void LoadMediumBanner() override { Record("LoadMediumBanner"); }
  void ShowMediumBanner(AdPosition pos) override {
    Record("ShowMediumBanner(" + std::to_string(static_cast<int>(pos)) + ")");
  }
  void HideMediumBannerEvent() override { Record("HideMediumBannerEvent"); }
  bool IsRewardedAdReady() override { return Record("IsRewardedAdReady"); }
  void LoadRewardedVideo() override { Record("LoadRewardedVideo"); }
  void ShowRewardedVideo(RewardUserDelegate _delegate) override {
    Record("ShowRewardedVideo");
    lastDelegate = std::move(_delegate);
  }
  void LoadRewardedInterstitial() override { Record("LoadRewardedInterstitial"); }
  void ShowRewardedInterstitialAd(RewardUserDelegate _delegate) override {
    Record("ShowRewardedInterstitialAd");
    lastDelegate = std::move(_delegate);
  }
  bool IsRewardedInterstitialAdReady() override { return Record("IsRewardedInterstitialAdReady"); }

 private:
  // Readiness queries are logged too, so a test that compares the full `calls` list must include
  // them.
  bool Record(std::string name) {
    calls.push_back(std::move(name));
    return ready;
  }
};

}  // namespace silverback::testing
