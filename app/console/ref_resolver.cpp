/*
 * Turns a textual REF such as "/Canvas/Panel:Image.color.r" into a Place that the console can read
 * and, where a setter or a field slot exists, write. Resolve lets Head consume the leading path,
 * class, built-in or Result, splits the rest at '.' and ':' into segments, and feeds these to
 * Step, which replaces the Place as it descends through objects, components, records, lists and
 * vectors. Failures are reported by throwing ScriptError, usually with the known names and a
 * suggestion. Place.text holds the part of the REF resolved so far, and the messages rely on that.
 */
#include "app/console/ref_resolver.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "app/console/engine_fields.h"
#include "app/console/reading.h"
#include "app/console/script_text.h"
#include "engine/app/application.h"
#include "engine/core/transform.h"

namespace console {

using engine::Component;
using engine::GameObject;
using engine::Value;

// Walks from the component's own type up through its bases, so asking for a base class also
// matches components of derived classes. The name must match exactly, including case.
bool IsA(const Component& component, std::string_view className) {
  for (const engine::TypeInfo* t = &component.GetType(); t; t = t->base())
    if (t->name() == className) return true;
  return false;
}

// Gathers only the fields the component itself reports through Fields. Pseudo-fields are not among
// them, which is why StepObject appends ComponentPseudoNames before it lists names in an error.
std::vector<std::string> FieldNames(Component& component) {
  engine::FieldCollector fields;
  component.Fields(fields);
  std::vector<std::string> names;
  for (auto& [name, field] : fields.fields)
    names.push_back(name);
  return names;
}

namespace {

// The cast matters: std::isalnum is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
bool IsIdentifierChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string Describe(const engine::Object& object) {
  if (auto* c = dynamic_cast<const Component*>(&object))
    return c->GetType().name() + " on " + c->gameObject().path();
  return PathOf(object);
}

// Keeps component order and repeats a name when the object has several components of that type, so
// an error message shows what :Class#k can count.
std::vector<std::string> ComponentNames(const GameObject& object) {
  std::vector<std::string> names;
  for (const auto& c : object.components())
    names.push_back(c->GetType().name());
  return names;
}

// The lambda owns a copy of the value, so later changes to the source do not show through. The
// null setter marks it read-only.
Pseudo Constant(Value value) {
  return Pseudo{[value] { return value; }, nullptr};
}

template <class T>
void Visit(const GameObject& object, T&& visit) {
  visit(object);
  for (engine::Transform* child : object.transform().children())
    Visit(child->gameObject(), visit);
}

// One axis of a vector pseudo-field, read and written through the whole vector.
Pseudo Axis(const Pseudo& parent, int axis, const std::string& what) {
  // Returns a reference into the vector it is given, so the same helper serves to read an axis and
  // to overwrite it in a local copy.
  auto pick = [axis](engine::Vector3& v) -> float& {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
  };
  Pseudo p;
  // Copies the parent pseudo-field into the lambda, because the caller overwrites the Place that
  // holds the original. std::get throws if the parent yields anything but a Vector3; Step checks
  // the type before it calls Axis.
  p.get = [parent, pick] {
    engine::Vector3 v = std::get<engine::Vector3>(parent.get());
    return Value(pick(v));
  };
  // An axis is writable only if its vector is; otherwise p.set stays empty.
  if (parent.set)
    p.set = [parent, pick, what](const Value& x) {
      auto f = engine::ValueCodec<float>::From(x);
      if (!f) throw ScriptError(what + " takes a number, not " + engine::ToString(x));
      // Reads the vector again at the time of writing so the other two axes keep their current
      // values: with (1, 2, 3), setting y to 5 passes (1, 5, 3) to the parent's setter.
      engine::Vector3 v = std::get<engine::Vector3>(parent.get());
      pick(v) = *f;
      parent.set(v);
    };
  return p;
}

}  // namespace

// The order in which ForEachActive visits objects, then the component order on each, defines what
// Class#k means in ClassHead. Changing either renumbers existing REFs. Derived classes are counted
// too, through IsA.
std::vector<Component*> Resolver::FindAll(std::string_view className) const {
  std::vector<Component*> found;
  engine_.ForEachActive([&](GameObject& o) {
    for (const auto& c : o.components())
      if (IsA(*c, className)) found.push_back(c.get());
    return true;
  });
  return found;
}

// Joins the registered types with the types, and their bases, of components found in the loaded
// scenes, since a component's type need not be in the registry. The set removes duplicates and
// sorts the result.
std::vector<std::string> Resolver::ClassNames() const {
  std::set<std::string> names;
  for (const engine::TypeInfo* t : engine_.types().All())
    names.insert(t->name());
  for (engine::Scene* scene : engine_.scenes().loadedScenes())
    scene->ForEach([&](GameObject& o) {
      for (const auto& c : o.components())
        for (const engine::TypeInfo* t = &c->GetType(); t; t = t->base())
          names.insert(t->name());
    });
  return {names.begin(), names.end()};
}

// Asks the registry first, because ClassNames has to walk every loaded scene.
bool Resolver::KnowsClass(std::string_view name) const {
  if (engine_.types().Find(name)) return true;
  const auto names = ClassNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Works in two passes: the whole tail is split before the first step is taken, so a malformed
// ending is reported before anything is looked up beyond the head, and a step can look at the
// segment after its own. "/Canvas:Image.color.r" gives the head "/Canvas" and the segments (:,
// Image), (., color) and (., r).
Place Resolver::Resolve(std::string_view ref) const {
  if (ref.empty()) throw ScriptError("a REF is missing");
  size_t pos = 0;
  Place place = Head(ref, pos);
  std::string text(ref.substr(0, pos));
  place.text = text;

  std::vector<Segment> segments;
  while (pos < ref.size()) {
    // Whatever Head left over has to begin with a separator; "Text text" stops here, at the space.
    const char separator = ref[pos];
    if (separator != '.' && separator != ':')
      throw ScriptError("cannot read \"" + std::string(ref) + "\" from \"" +
                        std::string(ref.substr(pos)) + "\" on");
    size_t end = ref.find_first_of(".:", pos + 1);
    if (end == std::string_view::npos) end = ref.size();
    std::string name(ref.substr(pos + 1, end - pos - 1));
    // Catches a trailing separator as well as a doubled one: in "Text..x" the search from pos + 1
    // finds the second dot at once and the name comes out empty.
    if (name.empty())
      throw ScriptError("\"" + std::string(ref) + "\" has an empty part after \"" +
                        std::string(ref.substr(0, pos + 1)) + "\"");
    segments.push_back({separator, std::move(name)});
    pos = end;
  }
  // A step may use two segments, as ".children.0" does, so the index advances by what Step
  // returns. The text is extended only after the step succeeds, so an error thrown inside it names
  // the part that did resolve.
  for (size_t i = 0; i < segments.size();) {
    const size_t used = Step(place, segments, i);
    for (size_t j = i; j < i + used; ++j)
      text += segments[j].separator + segments[j].name;
    place.text = text;
    i += used;
  }
  return place;
}

// Needs a non-empty ref, which Resolve ensures before ref[0] is read here. On return pos is the
// index of the first character the head did not consume.
Place Resolver::Head(std::string_view ref, size_t& pos) const {
  if (ref[0] == '/') return PathHead(ref, pos);
  if (!std::isalpha(static_cast<unsigned char>(ref[0])) && ref[0] != '_')
    throw ScriptError("\"" + std::string(ref) +
                      "\" is not a REF: a REF starts with a class name, Class::field, /Path, Time, "
                      "Scene or Result");
  return ClassHead(ref, pos);
}

Place Resolver::PathHead(std::string_view ref, size_t& pos) const {
  // Object names may hold dots: take the longest prefix that names an object.
  std::vector<size_t> cuts{ref.size()};
  // Runs from the end to index 1, so the cuts are ordered from longest to shortest. For
  // "/Canvas/v1.2:Image" they are 18, 12 and 10: the whole text is tried first, then
  // "/Canvas/v1.2", then "/Canvas/v1".
  for (size_t i = ref.size(); i-- > 1;)
    if (ref[i] == '.' || ref[i] == ':') cuts.push_back(i);
  for (size_t cut : cuts) {
    std::string_view path = ref.substr(0, cut);
    for (engine::Scene* scene : engine_.scenes().loadedScenes())
      if (GameObject* o = scene->FindByPath(path)) {
        // The rest of the ref from the cut on is left for Resolve to split, ":Image" in the
        // example above.
        pos = cut;
        return Place::OfObject(o, std::string(path));
      }
  }
  // Say how far the path goes.
  std::string_view path = ref.substr(0, cuts.size() > 1 ? cuts.back() : ref.size());
  // For the message the path is cut at its first separator, the shortest candidate, and split at
  // slashes after the leading one. "/A/B" gives A and B; a bare "/" gives one empty part, reported
  // as a missing root.
  std::vector<std::string> parts;
  for (size_t start = 1; start <= path.size();) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    parts.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  std::vector<std::string> roots;
  const GameObject* at = nullptr;
  // The loop does not stop at the first matching root, because the error message lists the roots
  // of all loaded scenes.
  for (engine::Scene* scene : engine_.scenes().loadedScenes())
    for (GameObject* root : scene->GetRootGameObjects()) {
      roots.push_back(root->name());
      if (!at && !parts.empty() && root->name() == parts[0]) at = root;
    }
  if (!at) {
    const std::string first = parts.empty() ? "" : parts[0];
    throw ScriptError("no object " + std::string(path) +
                      ": the loaded scenes have no root object \"" + first +
                      "\" (roots: " + JoinNames(roots) + ")" + DidYouMean(first, roots));
  }
  // Follows one child per part from the root matched first, and reports the first name that has no
  // match, together with the children that do exist there.
  for (size_t k = 1; k < parts.size(); ++k) {
    engine::Transform* next = at->transform().Find(parts[k]);
    if (!next) {
      std::vector<std::string> children;
      for (engine::Transform* c : at->transform().children())
        children.push_back(c->gameObject().name());
      throw ScriptError("no object " + std::string(path) + ": " + at->path() + " has no child \"" +
                        parts[k] + "\" (children: " + JoinNames(children) + ")" +
                        DidYouMean(parts[k], children));
    }
    at = &next->gameObject();
  }
  // Reached when this walk finds every part although FindByPath returned no object for any cut.
  throw ScriptError("no object " + std::string(path));
}

// The order of the tests decides what a name means: "::" makes it a class-wide field, then Time,
// Scene, App and Result take precedence over classes of the same name, and only then is it looked
// up as a component class.
Place Resolver::ClassHead(std::string_view ref, size_t& pos) const {
  size_t end = 0;
  while (end < ref.size() && IsIdentifierChar(ref[end]))
    ++end;
  const std::string name(ref.substr(0, end));
  pos = end;

  if (ref.substr(end, 2) == "::") {
    size_t fieldEnd = end + 2;
    while (fieldEnd < ref.size() && IsIdentifierChar(ref[fieldEnd]))
      ++fieldEnd;
    const std::string field(ref.substr(end + 2, fieldEnd - end - 2));
    pos = fieldEnd;
    return ClassField(name, field, std::string(ref.substr(0, pos)));
  }

  if (name == "Time" || name == "Scene" || name == "App") {
    if (end >= ref.size() || ref[end] != '.')
      throw ScriptError(name == "Time" ? "Time needs a member: Time.timeScale, Time.time, "
                                         "Time.unscaledTime, Time.deltaTime, Time.frameCount"
                        : name == "Scene"
                            ? "Scene needs a member: Scene.name, Scene.index, Scene.count"
                            : "App needs a member: App.quitRequested, App.openedUrl, "
                              "App.identifier, App.sleepTimeout");
    size_t memberEnd = ref.find_first_of(".:", end + 1);
    if (memberEnd == std::string_view::npos) memberEnd = ref.size();
    pos = memberEnd;
    return Builtin(name, ref.substr(end + 1, memberEnd - end - 1));
  }
  // A Result that holds an object becomes an object Place, so its fields and components can be
  // stepped into. Any other value is copied into a read-only pseudo-field.
  if (name == "Result") {
    if (auto* ref_ = std::get_if<engine::Ref<engine::Object>>(&result_))
      return Place::OfObject(ref_->get(), "Result");
    return Place::OfPseudo(Constant(result_), "Result");
  }

  // Without "#k" the first match is taken. In "Button#1.interactable" the digits end at 8, so pos
  // becomes 8 and the second active Button is meant.
  int index = 0;
  if (end < ref.size() && ref[end] == '#') {
    size_t digitsEnd = end + 1;
    while (digitsEnd < ref.size() && std::isdigit(static_cast<unsigned char>(ref[digitsEnd])))
      ++digitsEnd;
    auto k = ParseInt(ref.substr(end + 1, digitsEnd - end - 1));
    if (!k)
      throw ScriptError("\"" + std::string(ref.substr(0, digitsEnd)) +
                        "\": write Class#k with k a number from 0");
    index = *k;
    pos = digitsEnd;
  }
  // Checked before the search so that a misspelt class gets a suggestion, while a known class
  // without an active instance gets the message below.
  if (!KnowsClass(name))
    throw ScriptError("unknown class \"" + name + "\"" + DidYouMean(name, ClassNames()));
  const auto found = FindAll(name);
  if (found.empty()) {
    std::string hint;
    for (engine::Scene* scene : engine_.scenes().loadedScenes())
      scene->ForEach([&](GameObject& o) {
        // The callback cannot end the walk, so it returns early once a hint is set; the first
        // object found is the one named.
        if (!hint.empty()) return;
        for (const auto& c : o.components())
          if (IsA(*c, name)) hint = " (there is one on the inactive object " + o.path() + ")";
      });
    throw ScriptError("no " + name + " on an active object in the loaded scenes" + hint);
  }
  if (index >= static_cast<int>(found.size()))
    throw ScriptError(std::string(ref.substr(0, pos)) + ": there " +
                      (found.size() == 1
                           ? "is only 1 active "
                           : "are only " + std::to_string(found.size()) + " active ") +
                      name + " (counting from #0)");
  return Place::OfObject(found[static_cast<size_t>(index)], std::string(ref.substr(0, pos)));
}

// Falls back to the types of components in the loaded scenes, as ClassNames does, so names listed
// there from a scene can be found here too. The test on found keeps the first match while the walk
// goes on.
const engine::TypeInfo* Resolver::FindType(std::string_view name) const {
  if (const engine::TypeInfo* type = engine_.types().FindWithBases(name)) return type;
  const engine::TypeInfo* found = nullptr;
  for (engine::Scene* scene : engine_.scenes().loadedScenes())
    scene->ForEach([&](GameObject& o) {
      for (const auto& c : o.components())
        for (const engine::TypeInfo* t = &c->GetType(); t && !found; t = t->base())
          if (t->name() == name) found = t;
    });
  return found;
}

// Lists a field under the class that introduces it: if the base's lookup returns the very same
// entry, the field is inherited and skipped here. A derived class that declares its own field of
// that name has a different entry and is listed as well.
std::vector<std::string> Resolver::ClassFieldNames() const {
  std::set<std::string> names;
  for (const std::string& className : ClassNames())
    if (const engine::TypeInfo* type = FindType(className))
      for (const engine::ClassFieldInfo* f : type->ClassFields())
        if (type->base() == nullptr || type->base()->FindClassField(f->name) != f)
          names.insert(className + "::" + f->name);
  return {names.begin(), names.end()};
}

// A class-wide field of this engine, read from the class's type information.
Place Resolver::ClassField(const std::string& className, const std::string& field,
                           const std::string& text) const {
  const std::string wanted = className + "::" + field;
  const engine::TypeInfo* type = FindType(className);
  const engine::ClassFieldInfo* info = type ? type->FindClassField(field) : nullptr;
  if (!info) {
    const auto known = ClassFieldNames();
    throw ScriptError("no class-wide field " + wanted + " (known: " + JoinNames(known) + ")" +
                      DidYouMean(wanted, known));
  }
  // A field reference is preferred since it gives access to the storage itself; a class field with
  // only a read function becomes a read-only pseudo-field.
  if (info->field) return Place::OfField(info->field(engine_), text);
  if (info->read) {
    // The local reference lets the lambda capture the engine rather than this Resolver, so the
    // Place can outlive the Resolver, though not the engine.
    engine::Engine& engine = engine_;
    return Place::OfPseudo(Pseudo{[info, &engine] { return info->read(engine); }, nullptr}, text);
  }
  throw ScriptError(wanted +
                    " holds a value the console cannot show (a callback or a record "
                    "without a field list)");
}

Place Resolver::Builtin(std::string_view name, std::string_view member) const {
  // The lambdas below hold a reference to the clock and ask it on each read, so a resolved Place
  // follows the running time instead of freezing the value at resolution.
  engine::Clock& clock = engine_.time();
  const std::string text = std::string(name) + "." + std::string(member);
  if (name == "Time") {
    if (member == "timeScale")
      return Place::OfPseudo(
          Pseudo{[&clock] { return Value(clock.timeScale()); },
                 [&clock](const Value& v) {
                   auto f = engine::ValueCodec<float>::From(v);
                   // Written as a negated range so that NaN is refused too: both comparisons are
                   // false for it, whereas testing for below or above the limits would let it
                   // through.
                   if (!f || !(*f >= 0 && *f <= engine::Clock::kMaximumTimeScale))
                     throw ScriptError("Time.timeScale takes a number from 0 to 100");
                   clock.SetTimeScale(*f);
                 }},
          text);
    if (member == "time")
      return Place::OfPseudo(Pseudo{[&clock] { return Value(clock.time()); }, nullptr}, text);
    if (member == "unscaledTime")
      return Place::OfPseudo(Pseudo{[&clock] { return Value(clock.unscaledTime()); }, nullptr},
                             text);
    if (member == "deltaTime")
      return Place::OfPseudo(Pseudo{[&clock] { return Value(clock.deltaTime()); }, nullptr}, text);
    if (member == "frameCount")
      return Place::OfPseudo(
          Pseudo{[&clock] { return Value(static_cast<int32_t>(clock.frameCount())); }, nullptr},
          text);
    const std::vector<std::string> members{"timeScale", "time", "unscaledTime", "deltaTime",
                                           "frameCount"};
    throw ScriptError("Time has no member \"" + std::string(member) +
                      "\" (members: " + JoinNames(members) + ")" + DidYouMean(member, members));
  }
  if (name == "App") return AppMember(member, text);
  // ClassHead passes only Time, Scene and App, so what remains here is Scene. The active scene is
  // looked up on every read, so these Places follow a scene change.
  engine::SceneManager& scenes = engine_.scenes();
  if (member == "name")
    return Place::OfPseudo(
        Pseudo{[&scenes] { return Value(scenes.GetActiveScene().name()); }, nullptr}, text);
  if (member == "index")
    return Place::OfPseudo(
        Pseudo{
            [&scenes] { return Value(static_cast<int32_t>(scenes.GetActiveScene().buildIndex())); },
            nullptr},
        text);
  if (member == "count")
    return Place::OfPseudo(
        Pseudo{
            [&scenes] { return Value(static_cast<int32_t>(scenes.sceneCountInBuildSettings())); },
            nullptr},
        text);
  const std::vector<std::string> members{"name", "index", "count"};
  throw ScriptError("Scene has no member \"" + std::string(member) +
                    "\" (members: " + JoinNames(members) + ")" + DidYouMean(member, members));
}

// What the application knows and was asked: the quit request, the last link it opened, its
// identifier (settable, as the platform would report it) and the screen sleep timeout.
Place Resolver::AppMember(std::string_view member, const std::string& text) const {
  auto& app = engine_.Service<engine::Application>();
  if (member == "quitRequested")
    return Place::OfPseudo(Pseudo{[&app] { return Value(app.quitRequested()); }, nullptr}, text);
  if (member == "openedUrl")
    return Place::OfPseudo(
        Pseudo{[&app] {
                 // Reads as an empty text until a link has been opened, because back() on an empty
                 // container is undefined.
                 return Value(app.openedUrls().empty() ? std::string() : app.openedUrls().back());
               },
               nullptr},
        text);
  if (member == "identifier")
    return Place::OfPseudo(Pseudo{[&app] { return Value(app.identifier()); },
                                  [&app](const Value& v) {
                                    auto id = engine::ValueCodec<std::string>::From(v);
                                    if (!id) throw ScriptError("App.identifier takes a text");
                                    app.SetIdentifier(*id);
                                  }},
                           text);
  if (member == "sleepTimeout")
    return Place::OfPseudo(Pseudo{[&app] { return Value(app.sleepTimeout()); }, nullptr}, text);
  const std::vector<std::string> members{"quitRequested", "openedUrl", "identifier",
                                         "sleepTimeout"};
  throw ScriptError("App has no member \"" + std::string(member) +
                    "\" (members: " + JoinNames(members) + ")" + DidYouMean(member, members));
}

// Returns how many segments it used, which Resolve adds to its index. A ':' selects a component
// whatever kind of Place came before; a '.' depends on the kind.
size_t Resolver::Step(Place& place, const std::vector<Segment>& segments, size_t i) const {
  const Segment& segment = segments[i];
  if (segment.separator == ':') {
    TakeComponent(place, segment.name);
    return 1;
  }
  switch (place.kind) {
    case Place::Kind::Object: {
      engine::Object* object = place.object.get();
      if (!object) throw ScriptError(place.text + " is null or no longer exists");
      return StepObject(place, *object, segments, i);
    }
    case Place::Kind::Field: {
      // A reference field is followed now, during resolution. If the field is pointed at another
      // object later, a Place already resolved through it stays with the old one.
      if (auto* ref = std::get_if<engine::RefField>(&place.field.target)) {
        engine::Object* object = ref->get(ref->slot);
        if (!object) throw ScriptError(place.text + " is null, so it has no ." + segment.name);
        return StepObject(place, *object, segments, i);
      }
      StepField(place, segment.name);
      return 1;
    }
    case Place::Kind::Pseudo: {
      // The getter has to run here because only the value it returns tells what can follow: an
      // object's members, a vector's axes, or nothing.
      Value value = place.pseudo.get();
      if (auto* ref = std::get_if<engine::Ref<engine::Object>>(&value)) {
        if (!ref->get()) throw ScriptError(place.text + " is null, so it has no ." + segment.name);
        return StepObject(place, *ref->get(), segments, i);
      }
      if (std::holds_alternative<engine::Vector3>(value)) {
        const std::string& n = segment.name;
        if (n == "x" || n == "y" || n == "z") {
          // Subtracting 'x' turns x, y and z into 0, 1 and 2. The full name is passed separately
          // because place.text does not yet include this segment.
          place = Place::OfPseudo(Axis(place.pseudo, n[0] - 'x', place.text + "." + n), place.text);
          return 1;
        }
      }
      throw ScriptError(place.text + " is " + KindName(ReadValue(value).kind) + "; it has no ." +
                        segment.name);
    }
  }
  return 1;
}

// Both the member name and its possible argument come from the segments, so this returns 2 when it
// also consumes the next one. Place.text is carried over unchanged; Resolve extends it afterwards.
size_t Resolver::StepObject(Place& place, engine::Object& object,
                            const std::vector<Segment>& segments, size_t i) const {
  const std::string& name = segments[i].name;
  // Only a '.' segment can serve as an argument to children or params; a following ':' is left for
  // its own step.
  const bool hasNext = i + 1 < segments.size() && segments[i + 1].separator == '.';
  const std::string next = hasNext ? segments[i + 1].name : "";

  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    if (name == "gameObject") {
      place = Place::OfObject(go, place.text);
      return 1;
    }
    if (name == "transform") {
      place = Place::OfObject(&go->transform(), place.text);
      return 1;
    }
    // ".children" alone and ".children.count" both give the number of children, while
    // ".children.2" goes to the child object itself.
    if (name == "children") {
      engine::Ref<GameObject> handle(go);
      Pseudo count{[handle] { return Value(handle->transform().childCount()); }, nullptr};
      if (hasNext && next == "count") {
        place = Place::OfPseudo(count, place.text);
        return 2;
      }
      if (hasNext) {
        auto k = ParseInt(next);
        if (!k) throw ScriptError(place.text + ".children takes a number or count, not " + next);
        engine::Transform* child = go->transform().GetChild(*k);
        if (!child)
          throw ScriptError(place.text + " has " + std::to_string(go->transform().childCount()) +
                            " children; there is no child " + next);
        place = Place::OfObject(&child->gameObject(), place.text);
        return 2;
      }
      place = Place::OfPseudo(count, place.text);
      return 1;
    }
    if (auto pseudo = ObjectPseudo(*go, name)) {
      place = Place::OfPseudo(*pseudo, place.text);
      return 1;
    }
    const auto names = ObjectPseudoNames(*go);
    throw ScriptError(place.text + " (the object " + go->path() + ") has no field \"" + name +
                      "\" (fields: " + JoinNames(names, 20) +
                      "); name one of its components with :Class (" +
                      JoinNames(ComponentNames(*go)) + ")" + DidYouMean(name, names));
  }

  auto* c = dynamic_cast<Component*>(&object);
  if (!c) throw ScriptError(place.text + " is " + PathOf(object) + ", which has no fields");
  if (name == "params" && c->GetType().name() == "Animator") {
    if (!hasNext) throw ScriptError(place.text + ".params needs a parameter name: .params.NAME");
    place = Place::OfPseudo(*ComponentPseudo(*c, "params." + next), place.text);
    return 2;
  }
  // The order of lookup is part of the behaviour: a pseudo-field hides a declared field of the
  // same name, and a declared field hides the gameObject and transform shortcuts and anything
  // forwarded to the object.
  if (auto pseudo = ComponentPseudo(*c, name)) {
    place = Place::OfPseudo(*pseudo, place.text);
    return 1;
  }
  engine::FieldCollector fields;
  c->Fields(fields);
  for (auto& [fieldName, field] : fields.fields)
    if (fieldName == name) {
      place = Place::OfField(field, place.text);
      return 1;
    }
  if (name == "gameObject") {
    place = Place::OfObject(&c->gameObject(), place.text);
    return 1;
  }
  if (name == "transform") {
    place = Place::OfObject(&c->transform(), place.text);
    return 1;
  }
  // A component stands for its object.
  if (name == "children" || ObjectPseudo(c->gameObject(), name))
    return StepObject(place, c->gameObject(), segments, i);

  std::vector<std::string> names = FieldNames(*c);
  for (const std::string& n : ComponentPseudoNames(*c))
    names.push_back(n);
  throw ScriptError(place.text + " (" + Describe(*c) + ") has no field \"" + name +
                    "\" (fields: " + JoinNames(names, 20) + ")" + DidYouMean(name, names));
}

// Handles one '.' segment on a field that is not a reference; Step has already followed those.
// Records and lists either resolve the name or throw, and the vector-like types below fall through
// to the final error when the letter does not fit.
void Resolver::StepField(Place& place, const std::string& name) const {
  engine::FieldRef& field = place.field;
  if (auto* record = std::get_if<engine::RecordField>(&field.target)) {
    engine::FieldCollector fields;
    record->visit(record->record, fields);
    std::vector<std::string> names;
    for (auto& [fieldName, f] : fields.fields) {
      if (fieldName == name) {
        place = Place::OfField(f, place.text);
        return;
      }
      names.push_back(fieldName);
    }
    throw ScriptError(place.text + " has no field \"" + name +
                      "\" (fields: " + JoinNames(names, 20) + ")" + DidYouMean(name, names));
  }
  if (auto* list = std::get_if<engine::ListField>(&field.target)) {
    const size_t size = list->size(list->list);
    if (name == "count" || name == "Count" || name == "Length") {
      // Copies the list handle and the text because both live in the Place that the assignment
      // replaces, and the lambdas run after that.
      engine::ListField l = *list;
      const std::string text = place.text;
      place =
          Place::OfPseudo(Pseudo{[l] { return Value(static_cast<int32_t>(l.size(l.list))); },
                                 [l, text](const Value& v) {
                                   auto n = engine::ValueCodec<int32_t>::From(v);
                                   // Negative counts have to be stopped before the cast to size_t,
                                   // which would turn -1 into an enormous size.
                                   if (!n || *n < 0)
                                     throw ScriptError(text + ".count takes a whole number from 0");
                                   l.resize(l.list, static_cast<size_t>(*n));
                                 }},
                          place.text);
      return;
    }
    auto k = ParseInt(name);
    if (!k)
      throw ScriptError(place.text + " is a list; name an element by number (" + place.text +
                        ".0) or its count (" + place.text + ".count), not ." + name);
    // With three elements, 0 to 2 are accepted. The sign is tested first so that the cast compares
    // a non-negative number.
    if (*k < 0 || static_cast<size_t>(*k) >= size)
      throw ScriptError(place.text + " has " + std::to_string(size) + " element" +
                        (size == 1 ? "" : "s") + "; there is no element " + name);
    place = Place::OfField(list->element(list->list, static_cast<size_t>(*k)), place.text);
    return;
  }
  // The new Place points straight at one float inside the vector, quaternion or colour, so a write
  // changes that member alone. Axis has no such storage to point at and must write the whole
  // vector back.
  auto member = [&](float* slot) { place = Place::OfField(engine::FieldRef{slot}, place.text); };
  if (auto* v = std::get_if<engine::Vector3*>(&field.target)) {
    if (name == "x") return member(&(*v)->x);
    if (name == "y") return member(&(*v)->y);
    if (name == "z") return member(&(*v)->z);
  }
  if (auto* v = std::get_if<engine::Vector2*>(&field.target)) {
    if (name == "x") return member(&(*v)->x);
    if (name == "y") return member(&(*v)->y);
  }
  if (auto* q = std::get_if<engine::Quaternion*>(&field.target)) {
    if (name == "x") return member(&(*q)->x);
    if (name == "y") return member(&(*q)->y);
    if (name == "z") return member(&(*q)->z);
    if (name == "w") return member(&(*q)->w);
  }
  if (auto* c = std::get_if<engine::Color*>(&field.target)) {
    if (name == "r") return member(&(*c)->r);
    if (name == "g") return member(&(*c)->g);
    if (name == "b") return member(&(*c)->b);
    if (name == "a") return member(&(*c)->a);
  }
  throw ScriptError(place.text + " is " + KindName(ReadField(field).kind) + "; it has no ." + name);
}

// Looks on the scene object itself, or, when the Place is a component, on the object that owns it,
// so "Button:Image" finds an Image beside the Button.
void Resolver::TakeComponent(Place& place, const std::string& componentText) const {
  engine::Object* object = ObjectOf(place);
  if (!object) throw ScriptError(place.text + " is null, so it has no :" + componentText);
  const GameObject* go = dynamic_cast<GameObject*>(object);
  if (auto* c = dynamic_cast<Component*>(object)) go = &c->gameObject();
  if (!go) throw ScriptError(place.text + " is " + PathOf(*object) + ", not a scene object");

  std::string className = componentText;
  int index = 0;
  if (size_t hash = componentText.find('#'); hash != std::string::npos) {
    className = componentText.substr(0, hash);
    auto k = ParseInt(std::string_view(componentText).substr(hash + 1));
    if (!k || *k < 0)
      throw ScriptError(":" + componentText + ": write :Class#k with k a number from 0");
    index = *k;
  }
  // The counter rises only for components that match, because && skips seen++ for the others. For
  // ":Image#1" the first Image is compared as 0 and passed over, the second as 1 and taken.
  int seen = 0;
  for (const auto& c : go->components())
    if (IsA(*c, className) && seen++ == index) {
      place = Place::OfObject(c.get(), place.text);
      return;
    }
  // Tells a misspelt class from one that is known but absent. After the loop, seen holds the
  // number of matches, so the message can say that there are only that many.
  if (!KnowsClass(className))
    throw ScriptError("unknown class \"" + className + "\"" + DidYouMean(className, ClassNames()));
  const auto names = ComponentNames(*go);
  throw ScriptError(go->path() + " has " + (seen ? "only " + std::to_string(seen) + " " : "no ") +
                    className + " (components: " + JoinNames(names) + ")");
}

}  // namespace console
