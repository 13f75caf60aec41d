#pragma once

#include <cstdint>

namespace engine {

class AudioClip;

using VoiceId = uint64_t;

// What a back end needs to render one playing sound.
struct VoiceSettings {
  // 0 when the source is muted: a muted sound keeps playing, silently.
  float volume = 1;
  bool loop = false;
  bool paused = false;
};

// Where sounds are heard. The engine times playback itself (in real time) and tells the back end
// when a voice starts, changes and ends; the back end only renders. A back end must copy what it
// needs from the clip in Start, since the clip may go away while the voice plays.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // `offset`: seconds into the clip to start from.
  virtual void Start(VoiceId voice, const AudioClip& clip, double offset,
                     const VoiceSettings& settings) = 0;
  virtual void Change(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual void Stop(VoiceId voice) = 0;
};

}  // namespace engine
