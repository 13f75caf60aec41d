/*
 * Picks which clip a model plays and produces its blended pose. Each Update measures the object's
 * ground speed, tests the states in list order, switches clip if the choice changed, and advances
 * the clocks of the current and the outgoing clip. Pose then only samples those clocks, so it
 * shows the result of the last Update. Parameters set from elsewhere reach the choice through
 * Holds, which also keeps per-state memory in arrays indexed like the states.
 */
#include "engine/graphics/animator.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/graphics/renderer.h"

namespace engine {

SB_DEFINE_COMPONENT(Animator);

void Animator::AddParameter(std::string name, AnimatorParameterType type) {
  // The name alone decides, so adding "Speed" as Float when it exists as Int changes nothing, and
  // a later SetFloat on it finds no match.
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
  // Shares boolValue with Bool parameters, but the lookup also compares the type, so SetBool
  // cannot reach a trigger.
  if (auto* p = Find(name, AnimatorParameterType::Trigger)) p->boolValue = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (auto* p = Find(name, AnimatorParameterType::Trigger)) p->boolValue = false;
}

void Animator::Update() {
  const float dt = engine().time().deltaTime();
  const Vector3 here = transform().position();
  // The first update has no earlier position to compare with, and a zero dt would divide by zero.
  // Height is ignored. At dt 0.02 a fifth of the difference is taken, so from 0 towards 5 units a
  // second speed_ becomes 1; from dt 0.1 up it jumps straight to the measured speed.
  if (placed_ && dt > 0) {
    const Vector3 moved{here.x - lastPosition_.x, 0, here.z - lastPosition_.z};
    // Eased, so one uneven frame does not flick the clip.
    speed_ += (moved.magnitude() / dt - speed_) * std::min(1.0f, dt * 10);
  }
  // Kept even when dt is 0, so a move made while time stands still is not counted as speed later.
  placed_ = true;
  lastPosition_ = here;

  watched_.resize(states.size(), 0);
  // The huge start value means "long ago", so a state waiting for a drop does not hold before one
  // is seen.
  droppedAgo_.resize(states.size(), 1e9f);
  asked_.resize(2 * states.size());
  const Model* model = PosedModel();
  auto finished = [&](const Playing& p) {
    if (p.state < 0) return true;
    const AnimatorState& s = states[static_cast<size_t>(p.state)];
    if (s.loop || !model) return false;
    const int clip = model->FindClip(s.clip);
    return clip < 0 || p.time >= model->clips()[static_cast<size_t>(clip)].duration;
  };
  int chosen = -1;
  // The loop goes on after a state is chosen because Holds also updates the drop timers of the
  // later states.
  for (size_t i = 0; i < states.size(); ++i) {
    const bool holds = Holds(i, states[i]);
    if (chosen < 0 && holds) chosen = static_cast<int>(i);
  }
  // A one-shot clip under way plays on unless an earlier state wants the body.
  if (current_.state >= 0 && !states[static_cast<size_t>(current_.state)].loop &&
      !finished(current_) && (chosen < 0 || chosen > current_.state))
    chosen = current_.state;
  // The outgoing clip keeps its time and goes on from there. A change in the middle of a fade
  // discards the older of the two clips. Without a cross-fade, fade_ starts at 1 and Pose skips
  // the outgoing clip.
  if (chosen != current_.state) {
    previous_ = current_;
    current_ = {chosen, 0};
    fade_ = crossFade > 0 ? 0 : 1;
  }
  auto advance = [&](Playing& p) {
    if (p.state < 0) return;
    const AnimatorState& s = states[static_cast<size_t>(p.state)];
    float rate = s.speed;
    // With speed 1 and strideSpeed 2, moving at 3 units a second plays at 1.5 times the rate, and
    // standing still freezes the clip.
    if (s.strideSpeed > 0) rate *= speed_ / s.strideSpeed;
    p.time += dt * rate;
  };
  advance(current_);
  advance(previous_);
  // With crossFade 0.15 and dt 0.03, fade_ grows by 0.2 a frame, the frame of the change included.
  if (crossFade > 0) fade_ = std::min(1.0f, fade_ + dt / crossFade);
}

bool Animator::Holds(size_t index, const AnimatorState& state) {
  if (!state.parameter.empty()) {
    const AnimatorParameter* p = nullptr;
    // Searched here rather than through Find, which would log a warning each frame for a missing
    // name.
    for (const AnimatorParameter& candidate : parameters_)
      if (candidate.name == state.parameter && candidate.type == AnimatorParameterType::Int)
        p = &candidate;
    if (!p || p->intValue != state.equals) return false;
  }
  if (state.minSpeed > 0 && speed_ < state.minSpeed) return false;
  GameObject& source = state.source ? *state.source : gameObject();
  // The first of the source's components with the operation answers; which one that is is kept
  // while it stays there (components join at the end, so no other comes before it).
  auto ask = [&](size_t slot, const std::string& operation) -> Value {
    Asked& a = asked_[slot];
    Component* c = a.component.get();
    // The remembered answer is used only while the component lives, still sits on this source and
    // the operation name is unchanged; otherwise the search runs again.
    if (!c || a.source != &source || &c->gameObject() != &source || a.operation != operation) {
      a = {};
      for (const auto& component : source.components())
        if (const Method* m = component->GetType().FindMethod(operation); m && m->arity == 0) {
          a = {&source, operation, Ref<Component>(component.get()), m};
          break;
        }
      c = a.component.get();
      if (!c) return {};
    }
    return a.method->call(*c, {});
  };
  if (!state.whenTrue.empty()) {
    const Value answer = ask(2 * index, state.whenTrue);
    // An answer that is not a bool, or no component to ask, counts as no.
    const bool* yes = std::get_if<bool>(&answer);
    if (!yes || !*yes) return false;
  }
  if (!state.whenDropped.empty()) {
    const Value answer = ask(2 * index + 1, state.whenDropped);
    float now = 0;
    if (const float* number = std::get_if<float>(&answer)) now = *number;
    if (const int32_t* whole = std::get_if<int32_t>(&answer)) now = static_cast<float>(*whole);
    // If health goes from 80 to 70 the timer restarts at 0, and with hold 0.5 the condition stays
    // true until more than half a second has passed without another drop.
    if (now < watched_[index])
      droppedAgo_[index] = 0;
    else
      droppedAgo_[index] += engine().time().deltaTime();
    watched_[index] = now;
    if (droppedAgo_[index] > state.hold) return false;
  }
  return true;
}

const Model* Animator::PosedModel() const {
  if (auto* r = gameObject().GetComponent<SkinnedMeshRenderer>(); r && r->model())
    return r->model().get();
  if (auto* r = GetComponentInChildren<SkinnedMeshRenderer>(); r && r->model())
    return r->model().get();
  return nullptr;
}

std::string Animator::playing() const {
  return current_.state >= 0 ? states[static_cast<size_t>(current_.state)].clip : std::string();
}

void Animator::SamplePlaying(const Model& model, const Playing& playing,
                             std::vector<NodePose>& pose) const {
  // The rest pose comes first so that pose is filled even when no state plays. The index is
  // checked because states is public and may have shrunk since the last Update.
  model.RestPose(pose);
  if (playing.state < 0 || static_cast<size_t>(playing.state) >= states.size()) return;
  const AnimatorState& s = states[static_cast<size_t>(playing.state)];
  model.SampleClip(model.FindClip(s.clip), playing.time, s.loop, pose);
}

void Animator::Pose(const Model& model, std::vector<NodePose>& pose) const {
  SamplePlaying(model, current_, pose);
  if (fade_ >= 1 || previous_.state < 0) return;
  // fade_ is the current clip's share. scratch_ is reused between calls, so two threads must not
  // pose the same animator at once.
  SamplePlaying(model, previous_, scratch_);
  BlendPoses(scratch_, pose, fade_, pose);
}

AnimatorParameter* Animator::Find(std::string_view name, AnimatorParameterType type) {
  const int i = IndexOf(name, type);
  // The pointer is good only until AddParameter grows the vector.
  return i < 0 ? nullptr : &parameters_[static_cast<size_t>(i)];
}

const AnimatorParameter* Animator::Find(std::string_view name, AnimatorParameterType type) const {
  const int i = IndexOf(name, type);
  return i < 0 ? nullptr : &parameters_[static_cast<size_t>(i)];
}

int Animator::IndexOf(std::string_view name, AnimatorParameterType type) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name && parameters_[i].type == type) return static_cast<int>(i);
  // The type's number serves as the index, so the name table must stay in the enum's order.
  const auto typeName = EnumNames<AnimatorParameterType>::value[static_cast<size_t>(type)].name;
  engine().log().Warning("Animator on '" + gameObject().name() + "': no " + std::string(typeName) +
                         " parameter '" + std::string(name) + "'");
  return -1;
}

}  // namespace engine
