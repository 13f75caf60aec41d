/*
 * Carries inputs to the on-screen controls and, while a writer is set, records them. Give writes
 * the input down and then applies it; Apply finds the button, rig or key service it is meant for.
 * Rig and Apply share one kept reference to the rig, but only Rig limits how often a missing one
 * is looked for.
 */
#include "app/autoplay/input_channel.h"

#include "engine/input/input_state.h"
#include "engine/ui/button.h"

namespace autoplay {

bool InputChannel::Give(const Input& input) {
  // Recorded before it is applied, so an input that no control takes is in the recording as well.
  if (writer_) writer_->Add({engine_.time().frameCount(), input});
  return Apply(input);
}

namespace {
constexpr int64_t kLookForRigEvery = 15;  // frames
}  // namespace

kits::touch::CharacterRig* InputChannel::FindRig() {
  // The rig lives as long as its scene, so once found it is kept.
  if (!rig_) rig_ = engine_.FindObjectOfType<kits::touch::CharacterRig>();
  kits::touch::CharacterRig* rig = rig_.get();
  return rig && rig->isActiveAndEnabled() ? rig : nullptr;
}

kits::touch::CharacterRig* InputChannel::Rig() {
  const int64_t frame = engine_.time().frameCount();
  // After a look-up at frame 100 finds none, calls up to frame 114 return null and frame 115 looks
  // again.
  if (!rig_ && lookedForRigAt_ >= 0 && frame - lookedForRigAt_ < kLookForRigEvery) return nullptr;
  kits::touch::CharacterRig* rig = FindRig();
  // Tests rig_ and not rig: a hidden rig counts as found, so it is returned as soon as it is
  // active again.
  lookedForRigAt_ = rig_ ? -1 : frame;
  return rig;
}

bool InputChannel::Apply(const Input& input) {
  using Kind = Input::Kind;
  switch (input.kind) {
    case Kind::Press: {
      engine::GameObject* shown = engine_.Find(input.name);
      engine::Button* button = shown ? shown->GetComponent<engine::Button>() : nullptr;
      return button && button->Press();
    }
    case Kind::Stick:
    case Kind::Hold:
    case Kind::Release: {
      // Goes past the wait in Rig, so an input is not dropped just because a recent look-up found
      // none.
      kits::touch::CharacterRig* rig = FindRig();
      if (!rig) return false;
      if (input.kind == Kind::Stick)
        rig->SetJoystick(input.x, input.y);
      else if (input.kind == Kind::Hold)
        rig->PressButton(input.name);
      else
        rig->ReleaseButton(input.name);
      return true;
    }
    case Kind::KeyDown:
    case Kind::KeyUp:
      engine_.Service<engine::InputState>().SetKey(input.name, input.kind == Kind::KeyDown);
      return true;
  }
  return false;
}

}  // namespace autoplay
