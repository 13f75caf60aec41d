#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/model.h"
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

// One clip an animator may play, and when. Every condition given must hold; a state with none
// always does. The first state of the list whose conditions hold plays.
struct AnimatorState {
  SB_RECORD();

  SB_FIELD(std::string, clip);
  // An Int parameter equal to `equals`.
  SB_FIELD(std::string, parameter);
  SB_FIELD(int32_t, equals) = 0;
  // Whose components answer `whenTrue` and `whenDropped`; none: the animator's own object.
  SB_FIELD(Ref<GameObject>, source);
  // An operation of one of the source's components that takes nothing and answers true.
  SB_FIELD(std::string, whenTrue);
  // An operation answering a number that has dropped within the last `hold` seconds (health).
  SB_FIELD(std::string, whenDropped);
  SB_FIELD(float, hold) = 0.5f;
  // The object moving across the ground at least this fast, in units a second.
  SB_FIELD(float, minSpeed) = 0;
  // A clip that does not loop plays to its end once it has begun, unless a state earlier in the
  // list takes over, and then holds its last frame while its conditions hold.
  SB_FIELD(bool, loop) = true;
  // Playback rate; with `strideSpeed` set, times the object's speed over it (a walk's stride).
  SB_FIELD(float, speed) = 1;
  SB_FIELD(float, strideSpeed) = 0;
};

// An animation controller: named parameters that the object's animations follow, and an enabled
// flag. The parameters are declared in the scene; setting or reading one that is not declared
// with that type logs a warning and changes nothing (reads give 0 / false).
// Its states pick the clip of the model it poses (the skinned renderer on its object or below)
// each frame; a change of clip cross-fades over `crossFade` seconds.
class Animator final : public Behaviour {
  SB_COMPONENT(Animator, Behaviour)
 public:
  void Update() override;

  // The pose of `model` now: every node's placement, blended across a change of clip.
  void Pose(const Model& model, std::vector<NodePose>& pose) const;
  // The clip playing, "" when none.
  std::string playing() const;
  // The object's speed across the ground, as the states see it.
  float speed() const { return speed_; }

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

  SB_FIELD(std::vector<AnimatorState>, states);
  SB_FIELD(float, crossFade) = 0.15f;

 private:
  AnimatorParameter* Find(std::string_view name, AnimatorParameterType type);
  const AnimatorParameter* Find(std::string_view name, AnimatorParameterType type) const;
  // Logs a warning when there is none.
  int IndexOf(std::string_view name, AnimatorParameterType type) const;

  struct Playing {
    int state = -1;
    float time = 0;
  };
  bool Holds(size_t index, const AnimatorState& state);
  const Model* PosedModel() const;
  void SamplePlaying(const Model& model, const Playing& playing, std::vector<NodePose>& pose) const;

  SB_FIELD(std::vector<AnimatorParameter>, parameters_);

  Playing current_, previous_;
  float fade_ = 1;
  float speed_ = 0;
  bool placed_ = false;
  Vector3 lastPosition_;
  // Per state: the watched number's last value and when it last dropped.
  std::vector<float> watched_, droppedAgo_;
  mutable std::vector<NodePose> scratch_;
  // Per state, its whenTrue and whenDropped: the component and method that answered last.
  struct Asked {
    const GameObject* source = nullptr;
    std::string operation;
    Ref<Component> component;
    const Method* method = nullptr;
  };
  std::vector<Asked> asked_;
};

}  // namespace engine
