/*
 * Fills a map of sounds keyed by file name without extension, and picks the samples a clip plays.
 * A file that cannot be read is reported and skipped, and the loop goes on to the next.
 */
#include "render/audio/clip_bank.h"

#include <system_error>

#include "render/audio/wav_file.h"

namespace render {

std::vector<std::string> ClipBank::LoadFolder(const std::filesystem::path& folder) {
  std::vector<std::string> problems;
  std::error_code ec;
  // With ec passed, a folder that cannot be opened gives an empty loop instead of an exception;
  // the reason is added after it.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".wav") continue;
    std::string error;
    Sound sound = ReadWav(entry.path(), &error);
    if (sound)
      sounds_[entry.path().stem().string()] = std::move(sound);
    else
      problems.push_back(error.empty() ? entry.path().string() + " is empty" : error);
  }
  if (ec) problems.push_back("cannot read " + folder.string() + ": " + ec.message());
  return problems;
}

Sound ClipBank::For(const engine::AudioClip& clip) const {
  // The clip's own samples win over a file of the same name. They are copied on each call, while
  // sounds from the map share one buffer.
  if (!clip.data().empty() && clip.channels() > 0 && clip.frequency() > 0) {
    Sound own;
    own.samples = std::make_shared<const std::vector<float>>(clip.data());
    own.frequency = clip.frequency();
    own.channels = clip.channels();
    return own;
  }
  auto it = sounds_.find(clip.name());
  return it == sounds_.end() ? Sound{} : it->second;
}

}  // namespace render
