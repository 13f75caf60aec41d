#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "render/audio/sound.h"

namespace render {

// The samples behind the game's clips. The scenes' clips carry only a name and a length; the
// sounds the game ships are WAVE files named after them (GameplayMusic.wav), made by
// tools/soundgen. A clip that carries its own samples plays those.
class ClipBank {
 public:
  // Reads every .wav file of the folder; returns the files it could not read, with why.
  std::vector<std::string> LoadFolder(const std::filesystem::path& folder);
  void Add(const std::string& name, Sound sound) { sounds_[name] = std::move(sound); }

  // What to play for the clip; empty when there is nothing.
  Sound For(const engine::AudioClip& clip) const;
  size_t size() const { return sounds_.size(); }

 private:
  std::map<std::string, Sound, std::less<>> sounds_;
};

}  // namespace render
