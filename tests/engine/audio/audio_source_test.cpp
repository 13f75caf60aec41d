/*
 * Plays clips on an audio source while stepping the engine by hand, and checks what the source
 * reports and which voices the silent back end holds. No sound device is needed. Most tests share
 * a source holding a 1 second clip, with a 0.5 second clip for one-shots, and the lengths of the
 * steps are chosen around those two. The last tests cover playing through type and method names,
 * and clip lengths worked out from samples.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/register_audio_types.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/engine.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::Ref;

namespace {

// Member order matters: the clips need engine, and source needs both object and music, because
// Quiet assigns music while the members are being initialised.
struct AudioFixture : ::testing::Test {
  engine::Engine engine;
  AudioClip& music = Clip("music", 1.0f);
  AudioClip& hit = Clip("hit", 0.5f);
  engine::GameObject& object = engine.CreateObject("Speaker");
  AudioSource& source = Quiet(object.AddComponent<AudioSource>());

  AudioClip& Clip(const char* name, float length) {
    return engine.assets().Add(name, std::make_shared<AudioClip>(name, length));
  }
  // A source that waits to be told, holding `music`.
  AudioSource& Quiet(AudioSource& s) {
    s.SetPlayOnAwake(false);
    s.Stop();
    s.SetClip(music);
    return s;
  }
  // The cast is to a reference, so it throws if the back end is of another kind, and the test
  // fails there.
  engine::SilentAudioBackend& Speakers() {
    return dynamic_cast<engine::SilentAudioBackend&>(
        engine.Service<engine::AudioSystem>().backend());
  }
};

// Time scale 0 stops game time but not the clip. After 0.9 s it is still playing, and at 1.05 s
// the 1 second clip has ended and its time is back at 0.
TEST_F(AudioFixture, PlaysFromTheStartUntilTheClipEndsInRealTimeEvenWhilePaused) {
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0.0f);

  engine.time().SetTimeScale(0);
  engine.AdvanceSeconds(0.9);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.9f, 0.02f);

  engine.AdvanceSeconds(0.15);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

// The two steps add up to 1.2 s, longer than the clip, so it is still playing only because the
// second Play began again from 0.
TEST_F(AudioFixture, PlayAgainRestartsTheClip) {
  source.Play();
  engine.AdvanceSeconds(0.6);
  source.Play();
  EXPECT_LT(source.time(), 0.02f);
  engine.AdvanceSeconds(0.6);
  EXPECT_TRUE(source.isPlaying()) << "the restart plays the whole clip again";
}

TEST_F(AudioFixture, LoopingClipPlaysUntilStoppedAndZeroLengthClipEndsAtOnce) {
  source.SetLoop(true);
  source.Play();
  engine.AdvanceSeconds(2.5);
  EXPECT_TRUE(source.isPlaying());
  // After 2.5 s the 1 second loop has gone round twice and is half a second into its third pass.
  EXPECT_NEAR(source.time(), 0.5f, 0.05f);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());

  source.SetClip(Clip("empty", 0));
  source.Play();
  EXPECT_FALSE(source.isPlaying());
}

// A source counts as playing while its clip or any one-shot sounds, but time() follows the clip
// alone. In the second half the 0.5 s clip is over after 0.6 s while the 1 s one-shot goes on, so
// it is playing with time 0.
TEST_F(AudioFixture, OneShotsPlayOverTheClipAndStopEndsThemAll) {
  source.SetClip(nullptr);
  source.Play();  // nothing to play
  EXPECT_FALSE(source.isPlaying());
  source.PlayOneShot(hit);
  EXPECT_TRUE(source.isPlaying());
  engine.AdvanceSeconds(0.6);
  EXPECT_FALSE(source.isPlaying()) << "a one-shot ends with its clip";

  source.SetClip(hit);
  source.PlayOneShot(music);
  source.Play();
  source.Play();  // restarting the clip leaves the one-shot alone
  engine.AdvanceSeconds(0.6);
  EXPECT_TRUE(source.isPlaying()) << "the one-shot outlasts the clip";
  EXPECT_FLOAT_EQ(source.time(), 0.0f) << "time is the clip's, which has ended";
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

// The half-second one-shot is gone after 0.6 s, and the one-second clip after 1.1 s in all.
TEST_F(AudioFixture, BackEndHearsVoicesUntilTheyEnd) {
  engine.Service<engine::AudioSystem>();
  source.Play();
  source.PlayOneShotScaled(hit, 0.5f);
  ASSERT_EQ(Speakers().voices().size(), 2u);
  engine.AdvanceSeconds(0.6);
  ASSERT_EQ(Speakers().voices().size(), 1u) << "the one-shot has ended";
  EXPECT_EQ(Speakers().voices().begin()->second.clip, "music");
  engine.AdvanceSeconds(0.5);
  EXPECT_TRUE(Speakers().voices().empty());
}

// Muting sends volume 0 to the voice already playing and leaves the source's own volume alone, so
// unmuting brings back 0.8.
TEST_F(AudioFixture, MutedSourceKeepsPlayingSilentlyAndUnmutesAtItsVolume) {
  engine.Service<engine::AudioSystem>();
  source.SetVolume(0.8f);
  source.Play();
  source.SetMute(true);
  engine.AdvanceSeconds(0.5);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5f, 0.02f) << "muting does not hold the clip";
  ASSERT_EQ(Speakers().voices().size(), 1u);
  EXPECT_FLOAT_EQ(Speakers().voices().begin()->second.settings.volume, 0.0f);

  source.SetMute(false);
  EXPECT_FLOAT_EQ(Speakers().voices().begin()->second.settings.volume, 0.8f);
  source.PlayOneShotScaled(hit, 0.5f);
  // The one-shot's scale multiplies the source's volume: 0.8 times 0.5 is 0.4. The newest voice
  // has the highest key, hence rbegin.
  EXPECT_FLOAT_EQ(Speakers().voices().rbegin()->second.settings.volume, 0.4f);
}

TEST_F(AudioFixture, VolumeIsClampedToZeroToOne) {
  struct Case {
    float set;
    float read;
  };
  for (const Case& c : {Case{-0.5f, 0}, Case{0, 0}, Case{0.25f, 0.25f}, Case{1, 1}, Case{3, 1}}) {
    source.SetVolume(c.set);
    EXPECT_FLOAT_EQ(source.volume(), c.read) << "set " << c.set;
  }
}

TEST_F(AudioFixture, PauseHoldsThePositionUntilUnpaused) {
  source.Play();
  engine.AdvanceSeconds(0.3);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  // Twice the clip's length, so a position that kept moving during the pause could not still be
  // near 0.3.
  engine.AdvanceSeconds(2);
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.3f, 0.02f);
}

TEST_F(AudioFixture, PlayOnAwakeStartsOnEachActivationAndDeactivationStops) {
  // The object is already active, so it has to be switched off and on for the setting to take
  // effect.
  source.SetPlayOnAwake(true);
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  engine.AdvanceSeconds(0.5);
  object.SetActive(false);
  EXPECT_FALSE(source.isPlaying());

  // Cleared so that the message looked for below can only come from the next Play.
  engine.log().Clear();
  source.Play();
  EXPECT_FALSE(source.isPlaying()) << "an inactive source plays nothing";
  EXPECT_TRUE(engine.log().Contains("Can not play a disabled audio source"));

  object.SetActive(true);
  EXPECT_LT(source.time(), 0.02f) << "activation starts the clip from the start";
}

TEST_F(AudioFixture, CopiesKeepTheSettingsButNotThePlayback) {
  source.SetVolume(0.3f);
  source.SetMute(true);
  source.SetLoop(true);
  source.Play();
  auto& copy = *engine.Instantiate(object).GetComponent<AudioSource>();
  EXPECT_EQ(copy.clip(), Ref<AudioClip>(music));
  EXPECT_FLOAT_EQ(copy.volume(), 0.3f);
  EXPECT_TRUE(copy.mute());
  EXPECT_TRUE(copy.loop());
  // Quiet turned off play on awake, so if the copy were playing, it would have taken that over
  // from the original.
  EXPECT_FALSE(copy.isPlaying());
}

TEST(AudioTypes, SourcesCanBeMadeByNameAndPlayedByMethodName) {
  engine::Engine engine;
  engine::RegisterAudioTypes(engine.types());
  const engine::TypeInfo* type = engine.types().Find("AudioSource");
  ASSERT_NE(type, nullptr);
  auto& clip = engine.assets().Add("c", std::make_shared<AudioClip>("c", 1.0f));
  auto* source = dynamic_cast<AudioSource*>(engine.CreateObject("S").AddComponent(*type));
  ASSERT_NE(source, nullptr);
  source->Stop();
  // The clip goes in as a reference to the base Object, and the call by name has to turn it back
  // into an AudioClip.
  engine::Value arg = Ref<engine::Object>(clip);
  source->CallMethod("PlayOneShot", std::span(&arg, 1));
  EXPECT_TRUE(std::get<bool>(source->CallMethod("isPlaying")));
}

TEST(AudioClipLength, FollowsFromTheSamples) {
  // 300 values over 2 channels make 150 samples per channel, which at 100 per second last 1.5 s.
  AudioClip clip("tone", 100, 2, std::vector<float>(100 * 2 * 3 / 2, 0.0f));
  EXPECT_EQ(clip.samples(), 150);
  EXPECT_FLOAT_EQ(clip.length(), 1.5f);
  // A rate of 0 gives length 0 instead of a division by zero.
  EXPECT_FLOAT_EQ(AudioClip("bad", 0, 1, {0.0f}).length(), 0.0f);
}

}  // namespace
