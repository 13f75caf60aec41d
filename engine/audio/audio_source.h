#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

// Plays clips on a scene object. Playback runs in real time: a time scale of 0 does not hold a
// sound. A sound plays until its clip's length has passed (a looping clip until it is stopped);
// a clip of length 0 has nothing to play and ends at once. Muting keeps sounds playing silently.
//
// With `playOnAwake` set, the clip starts each time the source becomes active and enabled;
// deactivating, disabling or destroying the source stops everything it plays.
class AudioSource : public Behaviour {
  SB_COMPONENT(AudioSource, Behaviour)
 public:
  const Ref<AudioClip>& clip() const { return clip_; }
  // The next Play uses it; a sound already playing goes on with its own clip.
  void SetClip(Ref<AudioClip> clip) { clip_ = std::move(clip); }
  // In [0, 1].
  float volume() const;
  SB_METHOD(void, SetVolume)(float volume);
  bool mute() const { return mute_; }
  SB_METHOD(void, SetMute)(bool mute);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

  // Plays `clip` from its start, restarting it when it is playing. One-shots go on.
  SB_METHOD(void, Play)();
  // Plays a clip once over whatever else plays, at `volume` (times `volumeScale`).
  SB_METHOD(void, PlayOneShot)(Ref<AudioClip> clip) { PlayOneShotScaled(std::move(clip), 1.0f); }
  void PlayOneShotScaled(Ref<AudioClip> clip, float volumeScale);
  // Stops `clip` and every one-shot.
  SB_METHOD(void, Stop)();
  SB_METHOD(void, Pause)();
  SB_METHOD(void, UnPause)();

  // True while `clip` or a one-shot is sounding (muted counts; paused does not).
  SB_METHOD(bool, isPlaying)() const;
  // Seconds into `clip`; 0 when it is not playing.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;

  // Engine side: lets go of sounds that have ended; false once nothing is left.
  bool ReleaseEnded();

 private:
  struct Voice {
    VoiceId id = 0;
    Ref<AudioClip> clip;
    double anchor = 0;  // real time at which the voice was at `offset`
    double offset = 0;
    float scale = 1;
    bool loop = false;
    bool paused = false;

    double Position(double now) const { return paused ? offset : offset + (now - anchor); }
    bool Ended(double now) const;
  };

  double Now() const;
  bool CanPlay();
  Voice StartVoice(Ref<AudioClip> clip, float scale, bool loop);
  VoiceSettings SettingsOf(const Voice& voice) const;
  void PushSettings();
  void StopVoice(const Voice& voice);
  AudioBackend* Backend() const;

  SB_FIELD(Ref<AudioClip>, clip_);
  SB_FIELD(float, volume_) = 1;
  SB_FIELD(bool, mute_) = false;
  SB_FIELD(bool, loop_) = false;
  SB_FIELD(bool, playOnAwake_) = true;

  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
  bool paused_ = false;
};

}  // namespace engine
