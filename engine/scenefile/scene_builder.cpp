/*
 * Turns the parsed JSON of scene and prefab files into objects in a Scene. AddScene or AddPrefab
 * walks a file recursively: BuildObject makes a plain object or hands an entry with "prefab" to
 * BuildInstance, and both end in ApplyCommon, which adds components and child objects. Component
 * fields are not read on this walk but queued in pending_, and Finish reads them once the ids and
 * root names they may refer to are registered. Activate comes last, for a live scene. The queue
 * points into the FileSource's parsed JSON, so the FileSource must outlive Finish.
 */
#include "engine/scenefile/scene_builder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/files/capped_file.h"
#include "engine/scenefile/json_text.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Reading files

namespace {

std::string Subject(const std::string& path) {
  return "object '" + path + "'";
}

const char* const kObjectKeys[] = {"name",     "id",       "tag",   "layer",      "active",
                                   "position", "rotation", "scale", "components", "children"};
const char* const kInstanceKeys[] = {"prefab", "name",       "id",       "tag",
                                     "layer",  "active",     "position", "rotation",
                                     "scale",  "components", "children"};

// The array's length is deduced, so the key lists need no count kept beside them. The first key
// that is not in the list throws, so a misspelt key is reported instead of being ignored.
template <size_t N>
void CheckKeys(const Json& j, const ReadSite& site, const char* const (&allowed)[N]) {
  for (const auto& item : j.items())
    if (std::none_of(std::begin(allowed), std::end(allowed),
                     [&](const char* k) { return item.key() == k; }))
      FailAt(site, item.key(), "unknown key");
}

// A path of many levels shortened for messages: "/Level/Block/.../Block/Tip".
std::string Shortened(const std::string& path) {
  // Paths with more than six slashes are cut to their first three names and last two.
  // "/a/b/c/d/e/f/g" has seven slashes, so it becomes "/a/b/c/.../f/g".
  std::vector<size_t> slashes;
  for (size_t i = 0; i < path.size(); ++i)
    if (path[i] == '/') slashes.push_back(i);
  if (slashes.size() <= 6) return path;
  return path.substr(0, slashes[3]) + "/..." + path.substr(slashes[slashes.size() - 2]);
}

[[noreturn]] void TooDeep(const ReadSite& site, std::string_view field) {
  FailAt(site, field,
         "objects nest more than " + std::to_string(SceneBuilder::kMaxObjectDepth) +
             " levels deep (each child and each prefab placed is a level)");
}

// One step deeper into a file's lists, for as long as it lives.
class Stepping {
 public:
  // Pushing here and popping in the destructor keeps the shared vector balanced even when a read
  // throws.
  Stepping(std::vector<uint32_t>& at, SceneOrigin::StepKind kind, size_t index) : at_(at) {
    at_.push_back(SceneOrigin::Step(kind, index));
  }
  ~Stepping() { at_.pop_back(); }
  Stepping(const Stepping&) = delete;
  Stepping& operator=(const Stepping&) = delete;

 private:
  std::vector<uint32_t>& at_;
};

// Steps that start again at the top of another file, for as long as it lives.
class InFile {
 public:
  // The swap leaves the vector empty for the prefab's own steps, and the one in the destructor
  // puts the outer steps back.
  explicit InFile(std::vector<uint32_t>& at) : at_(at) { kept_.swap(at_); }
  ~InFile() { kept_.swap(at_); }
  InFile(const InFile&) = delete;
  InFile& operator=(const InFile&) = delete;

 private:
  std::vector<uint32_t>& at_;
  std::vector<uint32_t> kept_;
};

std::string StringAt(const Json& j, const ReadSite& site, const std::string& field) {
  if (!j.is_string()) FailAt(site, field, "expects a string, got " + Shown(j));
  return j.get<std::string>();
}

}  // namespace

// A missing or unreadable file is remembered as a null entry and not tried again. One that is too
// large or invalid leaves no entry, so asking again throws again.
const Json* FileSource::Get(const std::string& file) {
  auto it = parsed_.find(file);
  if (it != parsed_.end()) return it->second.get();
  // The entry exists, still null, before the read, so each plain return of null below also records
  // the file as unreadable.
  std::unique_ptr<Json>& slot = parsed_[file];
  const std::filesystem::path full = root_ / file;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(full, ec)) return nullptr;
  // An oversized file gets a message of its own here instead of the plain null of an unreadable
  // one. The read below is given the same limit, since a file can grow between the two calls.
  if (const auto bytes = std::filesystem::file_size(full, ec); !ec && bytes > kMaxSceneFileBytes) {
    parsed_.erase(file);
    throw SceneFileError(file + ": is larger than " + std::to_string(kMaxSceneFileBytes) +
                         " bytes, more than any scene file holds");
  }
  std::string problem;
  const std::optional<std::string> text = ReadCappedFile(full, kMaxSceneFileBytes, problem);
  if (!text) return nullptr;
  try {
    slot = std::make_unique<Json>(ParseJsonText(file, *text));
  } catch (...) {
    // Without this the null entry would stay, and a later Get would pass off invalid JSON as an
    // unreadable file.
    parsed_.erase(file);
    throw;
  }
  return slot.get();
}

// Works on the text alone, without touching the disk, so symbolic links are not resolved. Get
// caches by the exact string and the cycle check compares strings, so "a/./b.json" and "a/b.json"
// must become one name before either sees them.
std::string FileSource::Normal(std::string_view file) {
  return std::filesystem::path(file).lexically_normal().generic_string();
}

// ---------------------------------------------------------------------------------------------
// References within one file

class SceneBuilder::ScopeRefs final : public ReferenceResolver {
 public:
  ScopeRefs(SceneBuilder& builder, Scope& scope) : builder_(builder), scope_(scope) {}

  Object* FindId(std::string_view id) override {
    auto it = scope_.ids.find(id);
    return it == scope_.ids.end() ? nullptr : it->second;
  }

  // Leading slashes are dropped, the first name picks a root and the rest is looked up below it:
  // "/Level/Door" finds the root "Level", then "Door" under it. Roots may share a name, so when
  // the rest is not found under one, the search goes on to the next.
  GameObject* FindPath(std::string_view path) override {
    while (path.starts_with('/'))
      path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& [name, root] : scope_.roots) {
      if (name != first) continue;
      if (slash == std::string_view::npos) return root;
      if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
  }

  Object* FindAsset(std::string_view typeName, std::string_view name) override {
    return builder_.engine_.assets().Find(typeName, name);
  }

  GameObject& Template(std::string_view file, const ReadSite& site,
                       std::string_view field) override {
    // The file is fetched here first so that a missing one is reported at the field that names it.
    // The error from AddPrefab would not say who referred to it.
    const std::string normal = FileSource::Normal(file);
    if (!builder_.files_.Get(normal))
      FailAt(site, field, "cannot read prefab file '" + normal + "'");
    // Only the template's own file is noted. What it uses in turn is in the used() of the builder
    // that makes it.
    builder_.used_.insert(normal);
    return builder_.templates_(normal);
  }

  const TypeRegistry& types() const override { return builder_.engine_.types(); }

 private:
  SceneBuilder& builder_;
  Scope& scope_;
};

// ---------------------------------------------------------------------------------------------
// Building

SceneBuilder::SceneBuilder(Engine& engine, FileSource& files, Scene& scene,
                           TemplateLoader templates)
    : engine_(engine), files_(files), scene_(scene), templates_(std::move(templates)) {}

SceneBuilder::~SceneBuilder() = default;

// Appending to a deque leaves references to its elements valid. Pending entries and the calls in
// progress hold such references while nested prefabs add more scopes, so a vector would not do
// here.
SceneBuilder::Scope& SceneBuilder::NewScope(const std::string& file) {
  scopes_.push_back(Scope{file, {}, {}, {}});
  return scopes_.back();
}

// Registers the root under its final name, so a prefab placed at the top of a scene is found by
// the name the scene gives it. For a live scene it also keeps the wanted active state, because the
// root itself was left inactive.
void SceneBuilder::AddRoot(Scope& scope, const Built& built) {
  scope.roots.emplace_back(built.object->name(), built.object);
  if (scene_.live()) liveRoots_.emplace_back(built.object, built.active);
}

void SceneBuilder::AddScene(const std::string& file) {
  const Json* j = files_.Get(file);
  if (!j) throw SceneFileError(file + ": cannot read the file");
  used_.insert(file);
  file_ = file;
  const ReadSite top{file, "top level"};
  if (!j->is_object()) FailAt(top, "", "expects {\"objects\": [...]}, got " + Shown(*j));
  for (const auto& [key, value] : j->items())
    if (key != "objects") FailAt(top, key, "unknown key");
  // Must come before the lookup below: on a const Json, operator[] has no defined result for an
  // absent key.
  if (!j->contains("objects")) FailAt(top, "objects", "is missing");
  const Json& objects = (*j)["objects"];
  if (!objects.is_array()) FailAt(top, "objects", "expects a list, got " + Shown(objects));
  Scope& scope = NewScope(file);
  // RegisterId copies ids into the origin only for this scope, so ids inside placed prefabs stay
  // out of it.
  sceneScope_ = &scope;
  for (size_t i = 0; i < objects.size(); ++i) {
    Stepping step(at_, SceneOrigin::kObjects, i);
    AddRoot(scope,
            BuildObject(objects[i], scope, nullptr, "", "objects[" + std::to_string(i) + "]", 1));
  }
}

GameObject& SceneBuilder::AddPrefab(const std::string& file) {
  const Json* j = files_.Get(file);
  if (!j) throw SceneFileError(file + ": cannot read the file");
  used_.insert(file);
  file_ = file;
  Scope& scope = NewScope(file);
  // Starting the chain with the prefab's own file catches a prefab that places itself, directly or
  // through others. The object is the whole document, so its steps are empty.
  chain_.assign(1, file);
  at_.clear();
  const Built built = BuildObject(*j, scope, nullptr, "", "", 1);
  chain_.clear();
  AddRoot(scope, built);
  return *built.object;
}

// Builds one entry and everything below it. Roots start at depth 1, so an entry at depth 129 is
// refused before any object is made for it. The active state returned is the one the file asks
// for, which a live scene's root does not have yet.
SceneBuilder::Built SceneBuilder::BuildObject(const Json& j, Scope& scope, Transform* parent,
                                              const std::string& parentPath,
                                              const std::string& slot, int depth) {
  auto where = [&] {
    return ReadSite{scope.file, parentPath.empty() ? "top level" : Subject(Shortened(parentPath))};
  };
  if (!j.is_object()) FailAt(where(), slot, "expects an object, got " + Shown(j));
  if (depth > kMaxObjectDepth) TooDeep(where(), slot);
  if (j.contains("prefab")) return BuildInstance(j, scope, parent, parentPath, depth);

  std::string name = "GameObject";
  // The path is not known until the name is, so a name of the wrong type is reported under "/?".
  if (j.contains("name"))
    name = StringAt(j["name"], {scope.file, Subject(parentPath + "/?")}, "name");
  const std::string path = parentPath + "/" + name;
  const ReadSite site{scope.file, Subject(path)};
  CheckKeys(j, site, kObjectKeys);
  bool active = true;
  if (j.contains("active")) {
    if (!j["active"].is_boolean())
      FailAt(site, "active", "expects true or false, got " + Shown(j["active"]));
    active = j["active"].get<bool>();
  }
  // A live scene's roots stay inactive until every field is in place.
  const bool holdBack = !parent && scene_.live();
  GameObject& go = scene_.CreateObject(name, parent, active && !holdBack);
  ApplyCommon(j, go, scope, path, site, depth);
  return {&go, active};
}

// Builds the prefab in a scope of its own, then lays the instance's keys over the result through
// ApplyCommon with the outer scope. An id or component written on the instance therefore belongs
// to the placing file, while the prefab's own names are found only from inside the prefab.
SceneBuilder::Built SceneBuilder::BuildInstance(const Json& j, Scope& scope, Transform* parent,
                                                const std::string& parentPath, int depth) {
  // Until the prefab is built, the instance is named as written, or as its prefab names it.
  const Json* prefab = nullptr;
  std::string file;
  if (j["prefab"].is_string()) {
    file = FileSource::Normal(j["prefab"].get<std::string>());
    prefab = files_.Get(file);
  }
  std::string name = "GameObject";
  if (j.contains("name") && j["name"].is_string())
    name = j["name"].get<std::string>();
  else if (prefab && prefab->is_object() && prefab->contains("name") &&
           (*prefab)["name"].is_string())
    name = (*prefab)["name"].get<std::string>();
  ReadSite site{scope.file, Subject(parentPath + "/" + name)};

  // Called only for its check that "prefab" is a string. It waits until here so that the message
  // can carry the name worked out above.
  StringAt(j["prefab"], site, "prefab");
  // chain_ holds only the files still being expanded, so placing one prefab twice side by side is
  // no cycle. If A.json places B.json and B.json places A.json, AddPrefab on A.json reports
  // "A.json -> B.json -> A.json".
  if (std::find(chain_.begin(), chain_.end(), file) != chain_.end()) {
    std::string cycle;
    for (const auto& f : chain_)
      cycle += f + " -> ";
    FailAt(site, "prefab", "prefab cycle " + cycle + file);
  }
  if (!prefab) FailAt(site, "prefab", "cannot read prefab file '" + file + "'");
  used_.insert(file);
  CheckKeys(j, site, kInstanceKeys);
  // BuildObject would refuse this level too, but at the top level of the prefab's file. Checking
  // here names the instance that goes too deep.
  if (depth + 1 > kMaxObjectDepth)
    TooDeep({site.file, Subject(Shortened(parentPath + "/" + name))}, "prefab");

  Scope& inner = NewScope(file);
  chain_.push_back(file);
  Built built{nullptr, false};
  {
    // The prefab's own entries are where they are in its file.
    InFile prefabFile(at_);
    built = BuildObject(*prefab, inner, parent, "", "", depth + 1);
  }
  chain_.pop_back();
  // Registered before any renaming, so paths written inside the prefab still find their root by
  // the name the prefab gives it.
  inner.roots.emplace_back(built.object->name(), built.object);

  GameObject& go = *built.object;
  if (j.contains("name")) go.SetName(StringAt(j["name"], site, "name"));
  const std::string path = parentPath + "/" + go.name();
  site.subject = Subject(path);
  bool active = built.active;
  if (j.contains("active")) {
    if (!j["active"].is_boolean())
      FailAt(site, "active", "expects true or false, got " + Shown(j["active"]));
    active = j["active"].get<bool>();
  }
  // A root of a live scene is left inactive here as well, and its wanted state goes back to the
  // caller for AddRoot.
  if (parent || !scene_.live()) go.SetActive(active);
  ApplyCommon(j, go, scope, path, site, depth);
  return {&go, active};
}

// Reads the keys that plain objects and instances share. An absent key changes nothing, so an
// instance keeps its prefab's tag, layer and transform unless it gives its own, while its
// components and children are added to those the prefab already made.
void SceneBuilder::ApplyCommon(const Json& j, GameObject& go, Scope& scope, const std::string& path,
                               const ReadSite& site, int depth) {
  ScopeRefs refs(*this, scope);
  Note(go, scope);
  if (j.contains("id")) RegisterId(scope, j["id"], go, site, "id");
  if (j.contains("tag")) go.SetTag(StringAt(j["tag"], site, "tag"));
  if (j.contains("layer")) {
    const Json& layer = j["layer"];
    int number = -1;
    if (layer.is_string()) {
      number = engine_.layers().NameToLayer(layer.get<std::string>());
      if (number < 0) FailAt(site, "layer", "unknown layer '" + layer.get<std::string>() + "'");
    } else if (layer.is_number_integer()) {
      const int64_t n = layer.is_number_unsigned() ? LayerTable::kCount : layer.get<int64_t>();
      if (n < 0 || n >= LayerTable::kCount)
        FailAt(site, "layer", "layer " + Shown(layer) + " is out of range 0 to 31");
      number = static_cast<int>(n);
    } else {
      FailAt(site, "layer", "expects a layer name or number, got " + Shown(layer));
    }
    go.SetLayer(number);
  }
  Transform& t = go.transform();
  Vector3 v;
  if (j.contains("position")) {
    ReadField(j["position"], MakeFieldRef(v), "position", refs, site);
    t.SetLocalPosition(v);
  }
  if (j.contains("rotation")) {
    ReadField(j["rotation"], MakeFieldRef(v), "rotation", refs, site);
    t.SetLocalEulerAngles(v);
  }
  if (j.contains("scale")) {
    ReadField(j["scale"], MakeFieldRef(v), "scale", refs, site);
    t.SetLocalScale(v);
  }
  if (j.contains("components")) {
    const Json& list = j["components"];
    if (!list.is_array()) FailAt(site, "components", "expects a list, got " + Shown(list));
    for (size_t i = 0; i < list.size(); ++i) {
      Stepping step(at_, SceneOrigin::kComponents, i);
      BuildComponent(list[i], go, scope, site, "components[" + std::to_string(i) + "]");
    }
  }
  if (j.contains("children")) {
    const Json& list = j["children"];
    if (!list.is_array()) FailAt(site, "children", "expects a list, got " + Shown(list));
    for (size_t i = 0; i < list.size(); ++i) {
      Stepping step(at_, SceneOrigin::kChildren, i);
      // Children written on an instance use the placing file's scope, and their depth counts from
      // the instance, not from the levels inside its prefab.
      BuildObject(list[i], scope, &t, path, "children[" + std::to_string(i) + "]", depth + 1);
    }
  }
}

// Creates the component at once but leaves its own fields to Finish, since a field may name an
// object that comes later in the file.
void SceneBuilder::BuildComponent(const Json& j, GameObject& go, Scope& scope, const ReadSite& site,
                                  const std::string& slot) {
  if (!j.is_object()) FailAt(site, slot, "expects an object, got " + Shown(j));
  if (!j.contains("type")) FailAt(site, slot + ".type", "is missing");
  const std::string typeName = StringAt(j["type"], site, slot + ".type");
  const TypeInfo* type = engine_.types().Find(typeName);
  if (!type) FailAt(site, slot + ".type", "unknown component type '" + typeName + "'");
  if (type == &Transform::StaticType())
    FailAt(site, slot + ".type",
           "every object has its Transform; give \"position\", \"rotation\" and \"scale\" on the "
           "object");
  Component* c = type->CanCreate() ? go.AddComponent(*type) : nullptr;
  if (!c) FailAt(site, slot + ".type", "component type '" + typeName + "' cannot be created");
  if (j.contains("enabled")) {
    const Json& e = j["enabled"];
    if (!e.is_boolean())
      FailAt(site, typeName + ".enabled", "expects true or false, got " + Shown(e));
    // On a component that is not a Behaviour, true is accepted because it changes nothing, and
    // false throws because it could not be honoured.
    if (auto* b = dynamic_cast<Behaviour*>(c))
      b->SetEnabled(e.get<bool>());
    else if (!e.get<bool>())
      FailAt(site, typeName + ".enabled", "only behaviours can be disabled");
  }
  if (j.contains("id")) RegisterId(scope, j["id"], *c, site, typeName + ".id");
  Note(*c, scope);
  // The JSON and the scope are kept by pointer, not copied. The component is held by a Ref, so
  // Finish can tell when it no longer exists.
  pending_.push_back(Pending{Ref<Component>(c), &j, &scope, site, typeName});
}

// Ids are unique within a scope, not across files: two instances of one prefab can both hold the
// id "door", each in its own scope. A duplicate throws and names the object that already has the
// id.
void SceneBuilder::RegisterId(Scope& scope, const Json& id, Object& owner, const ReadSite& site,
                              const std::string& field) {
  const std::string name = StringAt(id, site, field);
  if (name.empty() || name.starts_with('#') || name.starts_with('/'))
    FailAt(site, field, "an id is a non-empty name that starts with neither '#' nor '/'");
  if (auto it = scope.idOwners.find(name); it != scope.idOwners.end())
    FailAt(site, field, "id '" + name + "' is already given to " + it->second);
  scope.ids.emplace(name, &owner);
  scope.idOwners.emplace(name, site.subject);
  if (origin_ && &scope == sceneScope_) origin_->ids.emplace(name, Ref<Object>(owner));
}

// The root of an instance is noted once for each file that describes it: first with empty steps in
// the prefab's file, then at the entry that places it.
void SceneBuilder::Note(Object& made, const Scope& scope) {
  if (origin_) origin_->Add(made, scope.file, at_);
}

// Fills the components in the order they were made. Each is read with the scope it was written in,
// so an id in a prefab's field is looked up among that prefab's own ids.
void SceneBuilder::Finish() {
  for (Pending& p : pending_) {
    Component* c = p.component.get();
    if (!c) continue;
    ScopeRefs refs(*this, *p.scope);
    // BuildComponent has already dealt with the three keys listed here.
    JsonFieldReader reader(*p.json, refs, p.site, p.typeName + ".", {"type", "id", "enabled"});
    c->Fields(reader);
    reader.Finish();
  }
  pending_.clear();
}

// A root that is gone by now is skipped. Clearing the list makes a second call do nothing.
void SceneBuilder::Activate() {
  for (auto& [root, active] : liveRoots_)
    if (root) root->SetActive(active);
  liveRoots_.clear();
}

}  // namespace engine
