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
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Int;
  int32_t intValue = 0;
  float floatValue = 0;
  bool boolValue = false;  // also a trigger's state

  void Fields(FieldVisitor& v) {
    v("name", name);
    v("type", type);
    v("intValue", intValue);
    v("floatValue", floatValue);
    v("boolValue", boolValue);
  }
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

  void SetInteger(const std::string& name, int32_t value);
  int32_t GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  // A trigger stays set until something resets it.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  void Fields(FieldVisitor& v) override { v("parameters", parameters_); }
  bool WantsFrameCalls() const override { return false; }

 private:
  AnimatorParameter* Find(std::string_view name, AnimatorParameterType type);
  const AnimatorParameter* Find(std::string_view name, AnimatorParameterType type) const;
  // Logs a warning when there is none.
  int IndexOf(std::string_view name, AnimatorParameterType type) const;

  std::vector<AnimatorParameter> parameters_;
};

}  // namespace engine
