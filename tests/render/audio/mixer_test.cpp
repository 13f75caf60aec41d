// The mixer behind the window's sound: voices at their volume, from their offset, looping or
// once, paused, muted, resampled.
#include "render/audio/mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::VoiceSettings;

render::Sound MonoSound(std::vector<float> samples, int frequency) {
  render::Sound s;
  s.samples = std::make_shared<const std::vector<float>>(std::move(samples));
  s.frequency = frequency;
  s.channels = 1;
  return s;
}

// Mono output at the sounds' own rate, so output frames are sound frames.
std::vector<float> Mix(render::Mixer& mixer, int frames, int frequency = 100) {
  std::vector<float> out(static_cast<size_t>(frames), 0.0f);
  mixer.Mix(out.data(), frames, 1, frequency);
  return out;
}

TEST(RenderMixer, AVoicePlaysItsSoundOnceAtItsVolumeAndEnds) {
  render::Mixer mixer;
  mixer.Start(1, MonoSound({1, 2, 3}, 100), 0, VoiceSettings{0.5f, false, false});
  EXPECT_EQ(mixer.playing(), 1u);
  EXPECT_EQ(Mix(mixer, 5), (std::vector<float>{0.5f, 1, 1.5f, 0, 0}));
  EXPECT_EQ(mixer.playing(), 0u);
}

TEST(RenderMixer, VoicesAddUpAndStopOnTheirOwn) {
  render::Mixer mixer;
  mixer.Start(1, MonoSound({1, 1, 1, 1}, 100), 0, {});
  mixer.Start(2, MonoSound({0.25f, 0.25f, 0.25f, 0.25f}, 100), 0, {});
  EXPECT_EQ(Mix(mixer, 2), (std::vector<float>{1.25f, 1.25f}));
  mixer.Stop(1);
  EXPECT_EQ(Mix(mixer, 2), (std::vector<float>{0.25f, 0.25f}));
  mixer.Stop(99);  // unknown voices are ignored
}

TEST(RenderMixer, ALoopingVoiceRepeatsAShortSoundFromItsOffset) {
  render::Mixer mixer;
  // 0.02 s into a sound of 100 frames a second: from its third frame.
  mixer.Start(1, MonoSound({1, 2, 3, 4}, 100), 0.02, VoiceSettings{1, true, false});
  EXPECT_EQ(Mix(mixer, 7), (std::vector<float>{3, 4, 1, 2, 3, 4, 1}));
  EXPECT_EQ(mixer.playing(), 1u);
  // A looping voice may start past the end of its sound: it wraps.
  mixer.Start(2, MonoSound({1, 2, 3, 4}, 100), 0.05, VoiceSettings{0, true, false});
  // An offset beyond the end of a sound played once leaves nothing to play.
  mixer.Start(3, MonoSound({1, 2}, 100), 1.0, {});
  EXPECT_EQ(mixer.playing(), 2u);
}

TEST(RenderMixer, PausedVoicesHoldTheirPlaceAndMutedOnesGoOnSilently) {
  render::Mixer mixer;
  mixer.Start(1, MonoSound({1, 2, 3, 4, 5, 6}, 100), 0, VoiceSettings{1, false, true});
  EXPECT_EQ(Mix(mixer, 2), (std::vector<float>{0, 0}));
  mixer.Change(1, VoiceSettings{0, false, false});  // unpaused but muted
  EXPECT_EQ(Mix(mixer, 2), (std::vector<float>{0, 0}));
  mixer.Change(1, VoiceSettings{1, false, false});
  EXPECT_EQ(Mix(mixer, 2), (std::vector<float>{3, 4}));
}

TEST(RenderMixer, SoundsAreResampledToTheOutputAndSpreadOverItsChannels) {
  render::Mixer mixer;
  mixer.Start(1, MonoSound({0, 1, 1}, 50), 0, {});
  std::vector<float> stereo(8, 0.0f);
  mixer.Mix(stereo.data(), 4, 2, 100);
  EXPECT_EQ(stereo, (std::vector<float>{0, 0, 0.5f, 0.5f, 1, 1, 1, 1}));

  mixer.Stop(1);
  render::Sound wide;
  wide.samples = std::make_shared<const std::vector<float>>(std::vector<float>{1, -1, 1, -1});
  wide.frequency = 100;
  wide.channels = 2;
  mixer.Start(2, wide, 0, {});
  std::vector<float> out(4, 0.0f);
  mixer.Mix(out.data(), 2, 2, 100);
  EXPECT_EQ(out, (std::vector<float>{1, -1, 1, -1}));
}

}  // namespace
