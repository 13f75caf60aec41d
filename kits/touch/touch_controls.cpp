/*
 * Answers queries for named axes and buttons from two input states: the engine's, read through key
 * bindings, and a virtual one that the rigs write. At the start of a frame EarlyUpdate lets the
 * rigs read the touches and then advances the virtual state. Bindings only map names to keys; they
 * hold no state of their own.
 */
#include "kits/touch/touch_controls.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "kits/touch/character_rig.h"

namespace kits::touch {

// Made after the engine's input state, so that the touches of a frame are current when the rigs
// read them.
TouchControls::TouchControls(engine::Engine& engine) : engine_(engine) {
  engine.Service<engine::InputState>();
  BindAxisKeys("Horizontal", "A", "D");
  BindAxisKeys("Horizontal", "Left", "Right");
  BindAxisKeys("Vertical", "S", "W");
  BindAxisKeys("Vertical", "Down", "Up");
  BindButtonKey("Jump", "Space");
  BindButtonKey("Sprint", "LeftShift");
  BindButtonKey("Roll", "LeftCtrl");
}

int TouchControls::touchCount() const {
  return input().touchCount();
}
const Touch& TouchControls::GetTouch(int index) const {
  return input().GetTouch(index);
}

float TouchControls::GetAxis(std::string_view name) const {
  const engine::InputState& in = input();
  float value = in.GetAxis(name);
  // Strictly greater, so on a tie the earlier source wins: engine axis, then keys, then rigs. An
  // engine axis at 0.5 and a stick at -0.6 give -0.6.
  auto furthest = [&value](float candidate) {
    if (std::fabs(candidate) > std::fabs(value)) value = candidate;
  };
  if (auto it = axisKeys_.find(name); it != axisKeys_.end()) {
    // Each pair counts by itself: both of its keys down give 0, which never displaces another
    // source.
    for (const auto& [negative, positive] : it->second)
      furthest((in.GetKey(positive) ? 1.0f : 0.0f) - (in.GetKey(negative) ? 1.0f : 0.0f));
  }
  furthest(virtual_.GetAxis(name));
  return std::clamp(value, -1.0f, 1.0f);
}

bool TouchControls::GetButton(std::string_view name) const {
  if (virtual_.GetKey(name)) return true;
  auto it = buttonKeys_.find(name);
  return it != buttonKeys_.end() && std::ranges::any_of(it->second, [this](const std::string& k) {
           return input().GetKey(k);
         });
}

bool TouchControls::GetButtonDown(std::string_view name) const {
  if (virtual_.GetKeyDown(name)) return true;
  auto it = buttonKeys_.find(name);
  return it != buttonKeys_.end() && std::ranges::any_of(it->second, [this](const std::string& k) {
           return input().GetKeyDown(k);
         });
}

bool TouchControls::GetButtonUp(std::string_view name) const {
  if (virtual_.GetKeyUp(name)) return true;
  auto it = buttonKeys_.find(name);
  return it != buttonKeys_.end() && std::ranges::any_of(it->second, [this](const std::string& k) {
           return input().GetKeyUp(k);
         });
}

void TouchControls::BindAxisKeys(std::string axis, std::string negativeKey,
                                 std::string positiveKey) {
  // Adds to the pairs already bound to the axis; it replaces none.
  axisKeys_[std::move(axis)].emplace_back(std::move(negativeKey), std::move(positiveKey));
}

void TouchControls::BindButtonKey(std::string button, std::string key) {
  buttonKeys_[std::move(button)].push_back(std::move(key));
}

void TouchControls::ClearBindings() {
  // Engine axes and the rigs' controls are not bindings and go on working.
  axisKeys_.clear();
  buttonKeys_.clear();
}

void TouchControls::SetVirtualAxis(std::string_view name, float value) {
  virtual_.SetAxis(name, value);
}

void TouchControls::SetVirtualButton(std::string_view name, bool down) {
  virtual_.SetKey(name, down);
}

void TouchControls::AddRig(CharacterRig& rig) {
  // Adding a rig twice keeps one entry, so it reads each frame's touches once.
  if (std::ranges::find(rigs_, engine::Ref<CharacterRig>(rig)) == rigs_.end())
    rigs_.emplace_back(rig);
}

void TouchControls::RemoveRig(CharacterRig& rig) {
  // Entries whose rig is gone are dropped along the way.
  std::erase_if(rigs_,
                [&rig](const engine::Ref<CharacterRig>& r) { return !r || r.get() == &rig; });
}

void TouchControls::EarlyUpdate() {
  // Works on a copy, so the loop stays valid if a rig is added or removed during it.
  const std::vector<engine::Ref<CharacterRig>> rigs = rigs_;
  for (const auto& rig : rigs)
    if (CharacterRig* r = rig.get()) r->ReadTouches(input().touches());
  // Comes after the rigs, so that the button changes they just made belong to the frame now
  // starting.
  virtual_.EarlyUpdate();
}

}  // namespace kits::touch
