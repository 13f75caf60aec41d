/*
 * Times each sound as a Voice whose position is worked out from real time, while the back end
 * renders what it is told. StartVoice makes the voice and, when there is an AudioSystem, starts it
 * on the back end and has this source tracked. Later changes reach it through PushSettings, and
 * StopVoice ends it. The system's update calls ReleaseEnded to drop voices whose clip has run out.
 * A voice with id 0 was not given to a back end, but its position is still timed the same way.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine {

SB_DEFINE_COMPONENT(AudioSource);

bool AudioSource::Voice::Ended(double now) const {
  const AudioClip* c = clip.get();
  if (!c || c->length() <= 0) return true;
  return !loop && Position(now) >= c->length();
}

float AudioSource::volume() const {
  // Clamped on reading too, since volume_ is a serialised field and can be filled without going
  // through SetVolume.
  return std::isnan(volume_) ? 0 : std::clamp(volume_, 0.0f, 1.0f);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
  PushSettings();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  PushSettings();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (main_ && main_->loop && !loop && main_->clip && main_->clip->length() > 0) {
    // A loop that stops looping plays out the round it is in.
    const double now = Now();
    // Position counts on across rounds: 7 seconds into a 3 second loop becomes offset 1, which
    // leaves 2 seconds to play. Without the wrap the voice would count as ended at once.
    main_->offset = std::fmod(main_->Position(now), static_cast<double>(main_->clip->length()));
    main_->anchor = now;
  }
  if (main_) main_->loop = loop;
  PushSettings();
}

void AudioSource::Play() {
  if (!clip_ || !CanPlay()) return;
  // A pause covers the whole source, so this also resumes one-shots that were held.
  UnPause();
  if (main_) StopVoice(*main_);
  main_.reset();
  main_ = StartVoice(clip_, 1.0f, loop_);
}

void AudioSource::PlayOneShotScaled(Ref<AudioClip> clip, float volumeScale) {
  if (!clip || !CanPlay()) return;
  oneShots_.push_back(StartVoice(std::move(clip), std::max(0.0f, volumeScale), false));
}

void AudioSource::Stop() {
  if (main_) StopVoice(*main_);
  for (const Voice& v : oneShots_)
    StopVoice(v);
  main_.reset();
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  const double now = Now();
  auto hold = [now](Voice& v) {
    // The position must be taken before paused is set, because Position then returns the old
    // offset and the time played since the anchor would be lost.
    v.offset = v.Position(now);
    v.paused = true;
  };
  if (main_) hold(*main_);
  for (Voice& v : oneShots_)
    hold(v);
  PushSettings();
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  const double now = Now();
  auto resume = [now](Voice& v) {
    // Moving the anchor to now leaves out the time spent paused: a voice held at offset 2 goes on
    // from 2.
    v.anchor = now;
    v.paused = false;
  };
  if (main_) resume(*main_);
  for (Voice& v : oneShots_)
    resume(v);
  PushSettings();
}

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  const double now = Now();
  // An ended voice stays in place until ReleaseEnded runs, so being present does not mean it is
  // sounding.
  if (main_ && !main_->Ended(now)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [now](const Voice& v) { return !v.Ended(now); });
}

float AudioSource::time() const {
  const double now = Now();
  if (!main_ || main_->Ended(now)) return 0;
  double t = main_->Position(now);
  if (main_->loop) t = std::fmod(t, static_cast<double>(main_->clip->length()));
  return static_cast<float>(t);
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

bool AudioSource::ReleaseEnded() {
  const double now = Now();
  if (main_ && main_->Ended(now)) {
    StopVoice(*main_);
    main_.reset();
  }
  std::erase_if(oneShots_, [&](const Voice& v) {
    if (!v.Ended(now)) return false;
    StopVoice(v);
    return true;
  });
  return main_ || !oneShots_.empty();
}

double AudioSource::Now() const {
  return Time().unscaledTimeAsDouble();
}

bool AudioSource::CanPlay() {
  if (isActiveAndEnabled()) return true;
  engine().log().Warning("Can not play a disabled audio source");
  return false;
}

AudioSource::Voice AudioSource::StartVoice(Ref<AudioClip> clip, float scale, bool loop) {
  Voice v;
  v.clip = std::move(clip);
  v.anchor = Now();
  v.scale = scale;
  v.loop = loop;
  auto* audio = engine().FindService<AudioSystem>();
  // A clip with nothing to play has already ended here, so it keeps id 0 and the back end is not
  // told of it.
  if (audio && !v.Ended(v.anchor)) {
    v.id = audio->NextVoice();
    audio->backend().Start(v.id, *v.clip, 0, SettingsOf(v));
    audio->Track(*this);
  }
  return v;
}

VoiceSettings AudioSource::SettingsOf(const Voice& voice) const {
  return VoiceSettings{mute_ ? 0.0f : volume() * voice.scale, voice.loop, voice.paused};
}

void AudioSource::PushSettings() {
  AudioBackend* backend = Backend();
  if (!backend) return;
  if (main_ && main_->id) backend->Change(main_->id, SettingsOf(*main_));
  for (const Voice& v : oneShots_)
    if (v.id) backend->Change(v.id, SettingsOf(v));
}

void AudioSource::StopVoice(const Voice& voice) {
  if (!voice.id) return;
  if (AudioBackend* backend = Backend()) backend->Stop(voice.id);
}

AudioBackend* AudioSource::Backend() const {
  auto* audio = engine().FindService<AudioSystem>();
  return audio ? &audio->backend() : nullptr;
}

}  // namespace engine
