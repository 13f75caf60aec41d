#pragma once

#include <optional>

#include "app/autoplay/input.h"
#include "engine/core/engine.h"
#include "kits/touch/character_rig.h"

namespace autoplay {

// The one way the autoplay player and a replay reach the game: each input goes to the controls
// a person would use (Button.Press through its interactable rules, the character rig, the keys),
// and, while a recording is being made, into it with the frame it comes before.
class InputChannel {
 public:
  explicit InputChannel(engine::Engine& engine) : engine_(engine) {}

  void RecordTo(RecordingWriter* writer) { writer_ = writer; }

  // Gives the input before the next frame. Returns whether a control took it: a button that is
  // not on screen or does not answer, or a rig that is hidden, does nothing, as for a person.
  bool Give(const Input& input);

  // The character rig on screen, or null while it is hidden or the scene has none. While there
  // is none it is looked for again a few times a second only: the look-up walks the scene.
  kits::touch::CharacterRig* Rig();

 private:
  bool Apply(const Input& input);
  // The rig kept or found now.
  kits::touch::CharacterRig* FindRig();

  engine::Engine& engine_;
  RecordingWriter* writer_ = nullptr;
  engine::Ref<kits::touch::CharacterRig> rig_;  // the scene's rig, once found
  int64_t lookedForRigAt_ = -1;                 // the frame of the last look-up that found none
};

}  // namespace autoplay
