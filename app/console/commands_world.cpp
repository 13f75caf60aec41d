// Acting on the world as a player and the physics would: buttons, sliders, placement, trigger
// and contact entries, and input.

#include "app/console/session.h"
#include "engine/core/transform.h"
#include "engine/input/input_state.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"

namespace console {

namespace {

// Finds the T that a REF means: the object itself if it is a T, otherwise one on its scene object,
// which may be named directly or through another component on it. So `press` accepts a button, its
// object or, say, an image beside it. It throws when nothing fits, so callers use the result
// without a null check; `ref` and `what` serve only the messages.
template <class T>
T& Carried(engine::Object* object, const std::string& ref, const char* what) {
  if (auto* t = dynamic_cast<T*>(object)) return *t;
  engine::GameObject* go = dynamic_cast<engine::GameObject*>(object);
  // A null `object` fails every dynamic_cast above and here, so it reaches the next line with `go`
  // still null and gets the same message as a non-scene object.
  if (auto* c = dynamic_cast<engine::Component*>(object)) go = &c->gameObject();
  if (!go) throw ScriptError(ref + " is null or names no scene object");
  if (auto* t = go->GetComponent<T>()) return *t;
  throw ScriptError(ref + " (" + go->path() + ") has no " + what);
}

// Why a control did not answer the player.
std::string Unanswered(const engine::Selectable& control) {
  // Asked only after the control has refused. The order decides which reason is told when several
  // hold, and the last one is reached by elimination, not tested.
  if (!control.gameObject().activeInHierarchy()) return "its object is inactive";
  if (!control.enabled()) return "it is disabled";
  return "it is not interactable";
}

engine::Vector2 ScreenPoint(const std::string& text) {
  // Exactly two numbers are asked for, so both indexes below are valid once the check has passed.
  auto n = ParseNumbers(text, 2);
  if (!n) throw ScriptError("a screen position is x,y, not " + text);
  return {(*n)[0], (*n)[1]};
}

}  // namespace

// A control that refuses is reported as output, not thrown, so the script goes on; only a REF
// without a button is a script error.
void Session::Press(const Args& args) {
  Arity(args, 1, 1, "press REF");
  auto& button = Carried<engine::Button>(ObjectOf(Resolve(args[0])), args[0].text, "Button");
  if (!button.Press())
    out_ << "press " << args[0].text << ": nothing happens, " << Unanswered(button) << "\n";
}

// Goes through Drag, which can refuse as it would a player. Writing the slider's `value` field
// calls SetValue instead and has no such answer.
void Session::Slide(const Args& args) {
  Arity(args, 2, 2, "slide REF VALUE");
  auto& slider = Carried<engine::Slider>(ObjectOf(Resolve(args[0])), args[0].text, "Slider");
  auto value = ParseFloat(args[1].text);
  if (!value) throw ScriptError("slide takes a number, not " + args[1].text);
  if (!slider.Drag(*value))
    out_ << "slide " << args[0].text << ": nothing happens, " << Unanswered(slider) << "\n";
}

void Session::Move(const Args& args) {
  Arity(args, 2, 2, "move REF x,y,z");
  engine::GameObject& object = ResolveObject(args[0]);
  auto position = ParseVector3(args[1].text);
  // Checked before the transform is touched, so a malformed position leaves the object where it
  // was.
  if (!position) throw ScriptError("move takes a position x,y,z, not " + args[1].text);
  object.transform().SetPosition(*position);
}

// Hands the entry straight to the physics world: nothing here moves either object or tests whether
// they overlap. TARGET may be any scene object, but REF must lead to a collider.
void Session::Trigger(const Args& args) {
  Arity(args, 2, 2, "trigger TARGET REF");
  engine::GameObject& target = ResolveObject(args[0]);
  auto& other = Carried<engine::Collider>(ObjectOf(Resolve(args[1])), args[1].text, "collider");
  engine_.Service<engine::PhysicsWorld>().DeliverTriggerEnter(target, other);
}

void Session::Contact(const Args& args) {
  Arity(args, 2, 4, "contact TARGET REF [x,y,z [nx,ny,nz]]");
  engine::GameObject& target = ResolveObject(args[0]);
  auto& other = Carried<engine::Collider>(ObjectOf(Resolve(args[1])), args[1].text, "collider");
  // Defaults for the arguments left out: the contact lies at the other collider's position and its
  // normal points up.
  engine::ContactPoint contact{other.transform().position(), engine::Vector3::up()};
  // The optional arguments go by position, so a normal can be given only after a point. `contact A
  // B 1,2,3` has three arguments: the point becomes 1,2,3 and the normal stays up.
  if (args.size() > 2) {
    auto point = ParseVector3(args[2].text);
    if (!point) throw ScriptError("a contact point is x,y,z, not " + args[2].text);
    contact.point = *point;
  }
  if (args.size() > 3) {
    auto normal = ParseVector3(args[3].text);
    if (!normal) throw ScriptError("a contact normal is x,y,z, not " + args[3].text);
    contact.normal = *normal;
  }
  engine_.Service<engine::PhysicsWorld>().DeliverCollisionEnter(target, other, {contact});
}

void Session::Key(const Args& args) {
  Arity(args, 2, 2, "key NAME down|up");
  const std::string& state = args[1].text;
  // Compared exactly, because the call below takes anything but "down" as a release; without this
  // check "Down" would let the key go.
  if (state != "down" && state != "up")
    throw ScriptError("key NAME takes down or up, not " + state);
  engine_.Service<engine::InputState>().SetKey(args[0].text, state == "down");
}

void Session::TouchCommand(const Args& args) {
  constexpr const char* kUsage = "touch ID began|moved X,Y  or  touch ID ended|canceled";
  // Only the outer bounds; each phase narrows them below, once it is known whether a position
  // belongs to it.
  Arity(args, 2, 3, kUsage);
  auto id = ParseInt(args[0].text);
  if (!id) throw ScriptError("a touch ID is a whole number, not " + args[0].text);
  const std::string& phase = args[1].text;
  engine::InputState& input = engine_.Service<engine::InputState>();
  if (phase == "began" || phase == "moved") {
    // Must come before args[2] is read, since two arguments have passed the first check.
    Arity(args, 3, 3, kUsage);
    if (phase == "began")
      input.BeginTouch(*id, ScreenPoint(args[2].text));
    else
      input.MoveTouch(*id, ScreenPoint(args[2].text));
  } else if (phase == "ended" || phase == "canceled") {
    // Refuses a position after `ended` or `canceled`, which would otherwise be ignored silently.
    Arity(args, 2, 2, kUsage);
    if (phase == "ended")
      input.EndTouch(*id);
    else
      input.CancelTouch(*id);
  } else {
    throw ScriptError(std::string("usage: ") + kUsage);
  }
}

void Session::Axis(const Args& args) {
  Arity(args, 2, 2, "axis NAME VALUE");
  auto value = ParseFloat(args[1].text);
  if (!value) throw ScriptError("axis takes a number, not " + args[1].text);
  engine_.Service<engine::InputState>().SetAxis(args[0].text, *value);
}

}  // namespace console
