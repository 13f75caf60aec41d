/*
 * Keeps an animator's parameters in a list and reads or writes them by name. The typed getters and
 * setters go through Find and IndexOf, which need both name and type to match. A miss is handled
 * in one place: IndexOf logs it and returns -1, Find turns that into null, and the callers test
 * the pointer.
 */
#include "engine/graphics/animator.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

SB_DEFINE_COMPONENT(Animator);

void Animator::AddParameter(std::string name, AnimatorParameterType type) {
  // A taken name is refused whatever the type: adding "speed" as Float after an Int "speed" leaves
  // the Int one in place with its value.
  if (HasParameter(name)) return;
  AnimatorParameter p;
  p.name = std::move(name);
  p.type = type;
  parameters_.push_back(std::move(p));
}

bool Animator::HasParameter(std::string_view name) const {
  return std::any_of(parameters_.begin(), parameters_.end(),
                     [name](const AnimatorParameter& p) { return p.name == name; });
}

void Animator::SetInteger(const std::string& name, int32_t value) {
  if (auto* p = Find(name, AnimatorParameterType::Int)) p->intValue = value;
}
int32_t Animator::GetInteger(const std::string& name) const {
  const auto* p = Find(name, AnimatorParameterType::Int);
  return p ? p->intValue : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (auto* p = Find(name, AnimatorParameterType::Float)) p->floatValue = value;
}
float Animator::GetFloat(const std::string& name) const {
  const auto* p = Find(name, AnimatorParameterType::Float);
  return p ? p->floatValue : 0.0f;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (auto* p = Find(name, AnimatorParameterType::Bool)) p->boolValue = value;
}
bool Animator::GetBool(const std::string& name) const {
  if (const auto* p = Find(name, AnimatorParameterType::Bool)) return p->boolValue;
  return false;
}
void Animator::SetTrigger(const std::string& name) {
  // Triggers share boolValue with bools, but the type match in Find keeps GetBool from reading
  // one.
  if (auto* p = Find(name, AnimatorParameterType::Trigger)) p->boolValue = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (auto* p = Find(name, AnimatorParameterType::Trigger)) p->boolValue = false;
}

AnimatorParameter* Animator::Find(std::string_view name, AnimatorParameterType type) {
  const int i = IndexOf(name, type);
  // The pointer leads into the vector, so it must not be kept across AddParameter, which may
  // reallocate.
  return i < 0 ? nullptr : &parameters_[static_cast<size_t>(i)];
}

const AnimatorParameter* Animator::Find(std::string_view name, AnimatorParameterType type) const {
  const int i = IndexOf(name, type);
  return i < 0 ? nullptr : &parameters_[static_cast<size_t>(i)];
}

int Animator::IndexOf(std::string_view name, AnimatorParameterType type) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name && parameters_[i].type == type) return static_cast<int>(i);
  // The enum value doubles as the table index, so EnumNames must list the types in enumerator
  // order.
  const auto typeName = EnumNames<AnimatorParameterType>::value[static_cast<size_t>(type)].name;
  engine().log().Warning("Animator on '" + gameObject().name() + "': no " + std::string(typeName) +
                         " parameter '" + std::string(name) + "'");
  return -1;
}

}  // namespace engine
