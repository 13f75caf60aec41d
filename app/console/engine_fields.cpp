/*
 * Turns a field name into a Pseudo, a getter with an optional setter over a live engine object. A
 * scene object answers for its own fields first and then for those its components carry; a
 * component answers for `enabled`, animator parameters and its widget or audio fields. An unknown
 * name gives nullopt, so the caller can tell it from a field, except for animator parameters,
 * which throw with a list of the known ones. Setters check the script's value before they change
 * the object, so a refused write leaves it as it was.
 */
#include "app/console/engine_fields.h"

#include <string>

#include "app/console/script_text.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/graphics/animator.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace console {

namespace {

using engine::Value;

// Converts a script value to T through ValueCodec, or throws naming the field and what it takes: a
// text that is no bool, written to `active`, gives "active takes a bool, not ...". Being evaluated
// as an argument of the engine's setter, it throws before that setter runs.
template <class T>
T Want(const Value& value, std::string_view what, const char* kind) {
  auto v = engine::ValueCodec<T>::From(value);
  if (!v)
    throw ScriptError(std::string(what) + " takes " + kind + ", not " + engine::ToString(value));
  return *v;
}

// A pseudo-field over a live object: the getter and setter find it again through a handle, so
// a place kept past the object's end reports that instead of reaching freed memory.
template <class T, class Get, class Set>
Pseudo Over(T& object, Get get, Set set) {
  // The closures copy this handle and never capture `object` itself, which may be gone by the time
  // they run.
  engine::Ref<T> ref(&object);
  Pseudo p;
  p.get = [ref, get]() -> Value { return get(*ref); };
  // Passing nullptr as the setter leaves `p.set` unassigned, which marks the field as read-only.
  // The test must be `if constexpr`, because a nullptr_t cannot be called and the branch would not
  // compile.
  if constexpr (!std::is_same_v<Set, std::nullptr_t>)
    p.set = [ref, set](const Value& v) { set(*ref, v); };
  return p;
}

template <class T, class Get>
Pseudo ReadOnly(T& object, Get get) {
  return Over(object, get, nullptr);
}

std::optional<Pseudo> OwnObjectPseudo(engine::GameObject& o, std::string_view name) {
  using engine::GameObject;
  // Reading and writing are not symmetrical: the getter asks whether the object is active in the
  // whole hierarchy, while the setter is the same SetActive that `activeSelf` uses. Setting true
  // under an inactive parent can therefore still read false.
  if (name == "active")
    return Over(
        o, [](GameObject& g) { return Value(g.activeInHierarchy()); },
        [](GameObject& g, const Value& v) { g.SetActive(Want<bool>(v, "active", "a bool")); });
  if (name == "activeSelf")
    return Over(
        o, [](GameObject& g) { return Value(g.activeSelf()); },
        [](GameObject& g, const Value& v) { g.SetActive(Want<bool>(v, "activeSelf", "a bool")); });
  if (name == "name")
    return Over(
        o, [](GameObject& g) { return Value(g.name()); },
        [](GameObject& g, const Value& v) { g.SetName(Want<std::string>(v, "name", "a text")); });
  if (name == "tag")
    return Over(
        o, [](GameObject& g) { return Value(g.tag()); },
        [](GameObject& g, const Value& v) { g.SetTag(Want<std::string>(v, "tag", "a text")); });
  // Both names share one setter and differ only in what they read back, the number or the name.
  if (name == "layer" || name == "layerName") {
    // Either form takes a layer number or a layer name.
    auto set = [](GameObject& g, const Value& v) {
      // A text is always looked up as a name, never parsed as a number, so the text "5" means a
      // layer called 5.
      if (auto* s = std::get_if<std::string>(&v)) {
        const int layer = g.engine().layers().NameToLayer(*s);
        // NameToLayer answers an unknown name with a negative number, which must not reach
        // SetLayer.
        if (layer < 0) throw ScriptError("no layer is named \"" + *s + "\"");
        g.SetLayer(layer);
        return;
      }
      const int layer = Want<int32_t>(v, "layer", "a layer number or name");
      // The number must be at least 0 and below kCount; -1 is refused here, before the layer
      // changes.
      if (layer < 0 || layer >= engine::LayerTable::kCount)
        throw ScriptError("layers run from 0 to 31, not " + std::to_string(layer));
      g.SetLayer(layer);
    };
    if (name == "layer")
      return Over(
          o, [](GameObject& g) { return Value(g.layer()); }, set);
    return Over(
        o, [](GameObject& g) { return Value(g.engine().layers().LayerToName(g.layer())); }, set);
  }
  if (name == "position")
    return Over(
        o, [](GameObject& g) { return Value(g.transform().position()); },
        [](GameObject& g, const Value& v) {
          g.transform().SetPosition(Want<engine::Vector3>(v, "position", "x,y,z"));
        });
  if (name == "localPosition")
    return Over(
        o, [](GameObject& g) { return Value(g.transform().localPosition()); },
        [](GameObject& g, const Value& v) {
          g.transform().SetLocalPosition(Want<engine::Vector3>(v, "localPosition", "x,y,z"));
        });
  if (name == "eulerAngles")
    return Over(
        o, [](GameObject& g) { return Value(g.transform().eulerAngles()); },
        [](GameObject& g, const Value& v) {
          g.transform().SetEulerAngles(Want<engine::Vector3>(v, "eulerAngles", "x,y,z"));
        });
  if (name == "localScale")
    return Over(
        o, [](GameObject& g) { return Value(g.transform().localScale()); },
        [](GameObject& g, const Value& v) {
          g.transform().SetLocalScale(Want<engine::Vector3>(v, "localScale", "x,y,z"));
        });
  // Not an error: ObjectPseudo takes this as the sign to ask the components.
  return std::nullopt;
}

// Pseudo-fields of widgets and audio sources, which their scene object answers too.
std::optional<Pseudo> CarriedPseudo(engine::Component& c, std::string_view name) {
  // The tests below are not exclusive. A component that matches one type but not the name falls
  // through to the next, so a class can answer both for itself and for a base such as Graphic or
  // Selectable. Reading `text` gives the stored string, while writing goes through SetText.
  if (auto* text = dynamic_cast<engine::Text*>(&c)) {
    if (name == "text")
      return Over(
          *text, [](engine::Text& t) { return Value(t.text); },
          [](engine::Text& t, const Value& v) {
            t.SetText(Want<std::string>(v, "text", "a text"));
          });
    // Computed by the widget from its state, so there is nothing to write back.
    if (name == "visibleText")
      return ReadOnly(*text, [](engine::Text& t) { return Value(t.VisibleText()); });
  }
  if (auto* image = dynamic_cast<engine::Image*>(&c); image && name == "fill")
    return Over(
        *image, [](engine::Image& i) { return Value(i.fillAmount()); },
        [](engine::Image& i, const Value& v) {
          i.SetFillAmount(Want<float>(v, "fill", "a number"));
        });
  // Cast to the base class, so every kind of Graphic answers `alpha` without a test of its own.
  if (auto* graphic = dynamic_cast<engine::Graphic*>(&c); graphic && name == "alpha")
    return Over(
        *graphic, [](engine::Graphic& g) { return Value(g.alpha()); },
        [](engine::Graphic& g, const Value& v) {
          g.SetAlpha(Want<float>(v, "alpha", "a number"));
        });
  if (auto* selectable = dynamic_cast<engine::Selectable*>(&c);
      selectable && name == "interactable")
    return Over(
        *selectable, [](engine::Selectable& s) { return Value(s.interactable); },
        [](engine::Selectable& s, const Value& v) {
          s.SetInteractable(Want<bool>(v, "interactable", "a bool"));
        });
  // Read-only: scripts can check whether a control is held but cannot set it here; input goes
  // through the `touch` and `key` commands.
  if (auto* selectable = dynamic_cast<engine::Selectable*>(&c); selectable && name == "held")
    return ReadOnly(*selectable, [](engine::Selectable& s) { return Value(s.held()); });
  // Sets the value directly through SetValue; the `slide` command uses Drag, which may refuse and
  // say why.
  if (auto* slider = dynamic_cast<engine::Slider*>(&c); slider && name == "value")
    return Over(
        *slider, [](engine::Slider& s) { return Value(s.value()); },
        [](engine::Slider& s, const Value& v) { s.SetValue(Want<float>(v, "value", "a number")); });
  if (auto* source = dynamic_cast<engine::AudioSource*>(&c)) {
    using engine::AudioSource;
    if (name == "playing")
      return Over(
          *source, [](AudioSource& s) { return Value(s.isPlaying()); },
          [](AudioSource& s, const Value& v) {
            // Writing acts rather than stores: true calls Play and false calls Stop, whatever the
            // source is doing at that moment.
            if (Want<bool>(v, "playing", "a bool"))
              s.Play();
            else
              s.Stop();
          });
    if (name == "mute")
      return Over(
          *source, [](AudioSource& s) { return Value(s.mute()); },
          [](AudioSource& s, const Value& v) { s.SetMute(Want<bool>(v, "mute", "a bool")); });
    if (name == "volume")
      return Over(
          *source, [](AudioSource& s) { return Value(s.volume()); },
          [](AudioSource& s, const Value& v) {
            s.SetVolume(Want<float>(v, "volume", "a number"));
          });
  }
  return std::nullopt;
}

// Finds the parameter by exact name and picks accessors by its declared type, so a script need not
// state the type. Unlike the other lookups it never returns nullopt: a name the controller lacks
// throws.
std::optional<Pseudo> AnimatorParameter(engine::Animator& animator, std::string_view name) {
  using engine::Animator;
  using Type = engine::AnimatorParameterType;
  for (const engine::AnimatorParameter& p : animator.parameters()) {
    if (p.name != name) continue;
    // The closures outlive this loop, so they capture their own copy of the name instead of
    // referring to the animator's list.
    const std::string key = p.name;
    switch (p.type) {
      case Type::Int:
        return Over(
            animator, [key](Animator& a) { return Value(a.GetInteger(key)); },
            [key](Animator& a, const Value& v) {
              a.SetInteger(key, Want<int32_t>(v, key, "a whole number"));
            });
      case Type::Float:
        return Over(
            animator, [key](Animator& a) { return Value(a.GetFloat(key)); },
            [key](Animator& a, const Value& v) {
              a.SetFloat(key, Want<float>(v, key, "a number"));
            });
      case Type::Bool:
        return Over(
            animator, [key](Animator& a) { return Value(a.GetBool(key)); },
            [key](Animator& a, const Value& v) { a.SetBool(key, Want<bool>(v, key, "a bool")); });
      case Type::Trigger:
        // A trigger is read through GetBool, like a bool parameter. Writing true sets it and false
        // resets it.
        return Over(
            animator, [key](Animator& a) { return Value(a.GetBool(key)); },
            [key](Animator& a, const Value& v) {
              if (Want<bool>(v, key, "a bool"))
                a.SetTrigger(key);
              else
                a.ResetTrigger(key);
            });
    }
  }
  // Reached only when no parameter matched; the names are gathered for the message and its
  // spelling hint.
  std::vector<std::string> names;
  for (const engine::AnimatorParameter& p : animator.parameters())
    names.push_back(p.name);
  throw ScriptError("the animation controller on " + animator.gameObject().path() +
                    " has no parameter \"" + std::string(name) +
                    "\" (parameters: " + JoinNames(names) + ")" + DidYouMean(name, names));
}

}  // namespace

// The object's own fields win over those of its components. After that the first component in list
// order that answers is used: on an object with an Image followed by a Text, `text` passes over
// the Image and is answered by the Text, while with two graphics `alpha` means the first.
std::optional<Pseudo> ObjectPseudo(engine::GameObject& object, std::string_view name) {
  if (auto own = OwnObjectPseudo(object, name)) return own;
  for (const auto& c : object.components())
    if (auto carried = CarriedPseudo(*c, name)) return carried;
  return std::nullopt;
}

std::optional<Pseudo> ComponentPseudo(engine::Component& c, std::string_view name) {
  if (name == "enabled") {
    // Behaviours and colliders each have their own SetEnabled, so each needs its own cast. Any
    // other component can only be read, as the last return shows.
    if (auto* b = dynamic_cast<engine::Behaviour*>(&c))
      return Over(
          *b, [](engine::Behaviour& x) { return Value(x.enabled()); },
          [](engine::Behaviour& x, const Value& v) {
            x.SetEnabled(Want<bool>(v, "enabled", "a bool"));
          });
    if (auto* collider = dynamic_cast<engine::Collider*>(&c))
      return Over(
          *collider, [](engine::Collider& x) { return Value(x.enabled()); },
          [](engine::Collider& x, const Value& v) {
            x.SetEnabled(Want<bool>(v, "enabled", "a bool"));
          });
    return ReadOnly(c, [](engine::Component& x) { return Value(x.enabled()); });
  }
  // The prefix is seven characters long, so `params.speed` looks up "speed". On an animator such a
  // name ends here, with a field or an exception; on other components it goes on to CarriedPseudo.
  if (auto* animator = dynamic_cast<engine::Animator*>(&c); animator && name.starts_with("params."))
    return AnimatorParameter(*animator, name.substr(7));
  return CarriedPseudo(c, name);
}

std::vector<std::string> ObjectPseudoNames(engine::GameObject& object) {
  std::vector<std::string> names{"active",      "activeSelf", "name",     "tag",
                                 "layer",       "layerName",  "position", "localPosition",
                                 "eulerAngles", "localScale", "children"};
  // CarriedPseudo is asked for each name and its result thrown away, so it alone decides which
  // component has which field. A field added there must also be added to this list and to the one
  // in ComponentPseudoNames, or it will work without being listed.
  for (const auto& c : object.components())
    for (const char* n : {"text", "visibleText", "fill", "alpha", "interactable", "held", "value",
                          "playing", "mute", "volume"})
      if (CarriedPseudo(*c, n)) names.push_back(n);
  return names;
}

std::vector<std::string> ComponentPseudoNames(engine::Component& c) {
  std::vector<std::string> names{"enabled"};
  for (const char* n : {"text", "visibleText", "fill", "alpha", "interactable", "held", "value",
                        "playing", "mute", "volume"})
    if (CarriedPseudo(c, n)) names.push_back(n);
  // The prefix is put back so that the listed names can be used as ComponentPseudo expects them.
  if (auto* animator = dynamic_cast<engine::Animator*>(&c))
    for (const engine::AnimatorParameter& p : animator->parameters())
      names.push_back("params." + p.name);
  return names;
}

// Chooses the one field that stands for an object when no field is named: whether a scene object
// is active, a text's string, an image's fill, a button's interactable flag, a slider's value. The
// type decides, so a slider gives its value although it answers `interactable` too. Objects of
// other kinds give nullopt.
std::optional<Pseudo> PlainPseudo(engine::Object& object) {
  if (auto* go = dynamic_cast<engine::GameObject*>(&object)) return OwnObjectPseudo(*go, "active");
  auto* c = dynamic_cast<engine::Component*>(&object);
  if (!c) return std::nullopt;
  if (dynamic_cast<engine::Text*>(c)) return CarriedPseudo(*c, "text");
  if (dynamic_cast<engine::Image*>(c)) return CarriedPseudo(*c, "fill");
  if (dynamic_cast<engine::Button*>(c)) return CarriedPseudo(*c, "interactable");
  if (dynamic_cast<engine::Slider*>(c)) return CarriedPseudo(*c, "value");
  return std::nullopt;
}

}  // namespace console
