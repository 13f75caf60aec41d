/*
 * Gives components short access to their scene object and the engine's services. The forwarding
 * calls go through gameObject_, which must be set before they are used. Routines and delayed calls
 * are handed to the engine with this component as their owner, so they can later be stopped or
 * cancelled per component. CallMethod instead looks the operation up in the component's own type
 * and runs it directly.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

const TypeInfo& Component::StaticType() {
  // Built on first use, so it is ready even when another file's static initialiser asks for it.
  static const TypeInfo type(kTypeName, nullptr, nullptr);
  return type;
}

SB_DEFINE_COMPONENT(Behaviour);

Transform& Component::transform() const {
  return gameObject_->transform();
}
Engine& Component::engine() const {
  return gameObject_->engine();
}
const std::string& Component::name() const {
  return gameObject_->name();
}
const std::string& Component::tag() const {
  return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
  return gameObject_->CompareTag(tag);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabledFlag(bool enabled) {
  // Setting the same value again ends here, so the engine is told only of real changes.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without a scene object there is no engine to tell, so only the flag changes. The flag is
  // already set at this point, so the engine sees the new state.
  if (gameObject_) engine().ComponentEnabledChanged(*this);
}

Clock& Component::Time() const {
  return engine().time();
}
engine::Random& Component::Random() const {
  return engine().random();
}
SettingsStore& Component::Prefs() const {
  return engine().prefs();
}
SceneManager& Component::Scenes() const {
  return engine().scenes();
}
void Component::Log(std::string_view line) const {
  engine().log().Write(line);
}

RoutineId Component::StartCoroutine(Routine routine) {
  return engine().routines().Start(this, std::move(routine));
}
// The routine is found by its id alone; this component is not passed on as the owner.
void Component::StopCoroutine(RoutineId id) {
  engine().routines().Stop(id);
}
void Component::StopAllCoroutines() {
  engine().routines().StopAll(this);
}

void StartRoutineOf(Component& self, Routine routine) {
  self.StartCoroutine(std::move(routine));
}

void Component::Invoke(std::string_view method, float seconds) {
  engine().invokes().Schedule(*this, method, seconds);
}
void Component::InvokeRepeating(std::string_view method, float seconds, float repeatRate) {
  engine().invokes().Schedule(*this, method, seconds, repeatRate);
}
void Component::CancelInvoke() {
  engine().invokes().Cancel(*this);
}
void Component::CancelInvoke(std::string_view method) {
  engine().invokes().Cancel(*this, method);
}
bool Component::IsInvoking(std::string_view method) const {
  return engine().invokes().IsScheduled(*this, method);
}

Value Component::CallMethod(std::string_view method, std::span<const Value> args) {
  // GetType is virtual, so the operations of a derived class are found through a plain Component
  // reference. An unknown name throws BadCall, so a misspelt name does not pass for a call without
  // a result.
  const Method* m = GetType().FindMethod(method);
  if (!m) throw BadCall(GetType().name() + " has no operation " + std::string(method));
  return m->call(*this, args);
}

GameObject& Component::Instantiate(const GameObject& original) const {
  return engine().Instantiate(original);
}
GameObject& Component::Instantiate(const GameObject& original, Vector3 position,
                                   Quaternion rotation) const {
  return engine().Instantiate(original, position, rotation);
}
GameObject& Component::Instantiate(const GameObject& original, Transform& parent) const {
  return engine().Instantiate(original, parent);
}
void Component::Destroy(Object& object, float delay) const {
  engine().Destroy(object, delay);
}

}  // namespace engine
