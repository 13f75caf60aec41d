#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

enum class AnimatorParameterType : int32_t { Float, Int, Bool, Trigger };

template <>
struct EnumNames<AnimatorParameterType> {
  static constexpr std::array<EnumName, 4> value{
      {{"Float", 0}, {"Int", 1}, {"Bool", 2}, {"Trigger", 3}}};
};

// One named parameter of an animation controller, with its current value.
struct AnimatorParameter {
  SB_RECORD();

  SB_FIELD(std::string, name);
  SB_FIELD(AnimatorParameterType, type) = AnimatorParameterType::Int;
  SB_FIELD(int32_t, intValue) = 0;
  SB_FIELD(float, floatValue) = 0;
  SB_FIELD(bool, boolValue) = false;  // also a trigger's state
};

// An animation controller: named parameters that the object's animations follow, and an enabled
// flag. The parameters are declared in the scene; setting or reading one that is not declared
// with that type logs a warning and changes nothing (reads give 0 / false).
class Animator final : public Behaviour {
  SB_COMPONENT(Animator, Behaviour)
 public:
  void AddParameter(std::string name, AnimatorParameterType type);
  bool HasParameter(std::string_view name) const;
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }

  SB_METHOD(void, SetInteger)(const std::string& name, int32_t value);
  SB_METHOD(int32_t, GetInteger)(const std::string& name) const;
  SB_METHOD(void, SetFloat)(const std::string& name, float value);
  SB_METHOD(float, GetFloat)(const std::string& name) const;
  SB_METHOD(void, SetBool)(const std::string& name, bool value);
  SB_METHOD(bool, GetBool)(const std::string& name) const;
  // A trigger stays set until something resets it.
  SB_METHOD(void, SetTrigger)(const std::string& name);
  SB_METHOD(void, ResetTrigger)(const std::string& name);

 private:
  AnimatorParameter* Find(std::string_view name, AnimatorParameterType type);
  const AnimatorParameter* Find(std::string_view name, AnimatorParameterType type) const;
  // Logs a warning when there is none.
  int IndexOf(std::string_view name, AnimatorParameterType type) const;

  SB_FIELD(std::vector<AnimatorParameter>, parameters_);
};

}  // namespace engine
