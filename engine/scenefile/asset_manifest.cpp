// The assets manifest: assets declared by type and name, with their fields.
//   {"assets": [{"type": "Material", "name": "Sky1", "color": [0.4, 0.6, 1, 1]}]}

#include <memory>
#include <vector>

#include "engine/scenefile/scene_builder.h"
#include "engine/scenefile/scene_files.h"

namespace engine {

namespace {

// Loads a manifest in three passes: it creates an empty asset for each entry, fills them all from
// their JSON, then hands them to the engine's asset store. The Declared list carries the state
// between passes, and ManifestRefs searches that list while fields are read, so a reference can
// reach an asset that is not stored yet. A failure in the first two passes leaves the store and
// assetNames_ untouched.
struct Declared {
  const AssetType* type;
  std::string name;
  std::shared_ptr<Object> asset;
  const Json* json;
  ReadSite site;
};

// Assets refer to assets, those of this file first; there are no scene objects here.
class ManifestRefs final : public ReferenceResolver {
 public:
  ManifestRefs(Engine& engine, const std::vector<Declared>& declared)
      : engine_(engine), declared_(declared) {}

  Object* FindId(std::string_view) override { return nullptr; }
  GameObject* FindPath(std::string_view) override { return nullptr; }
  // The asset returned may still be unfilled, since the second pass runs in file order. Callers
  // can keep the pointer but should not depend on its fields yet.
  Object* FindAsset(std::string_view typeName, std::string_view name) override {
    for (const Declared& d : declared_)
      if (d.type->name == typeName && d.name == name) return d.asset.get();
    return engine_.assets().Find(typeName, name);
  }
  // Needs no return value because FailAt does not return.
  GameObject& Template(std::string_view, const ReadSite& site, std::string_view field) override {
    FailAt(site, field, "an asset cannot refer to a prefab");
  }
  const TypeRegistry& types() const override { return engine_.types(); }

 private:
  Engine& engine_;
  const std::vector<Declared>& declared_;
};

}  // namespace

void SceneFiles::LoadAssets(const std::filesystem::path& file) {
  FileSource files(root_);
  const std::string name = FileSource::Normal(file.generic_string());
  const Json* j = files.Get(name);
  if (!j) throw SceneFileError(name + ": cannot read the file");
  const ReadSite top{name, "top level"};
  if (!j->is_object()) FailAt(top, "", "expects {\"assets\": [...]}, got " + Shown(*j));
  for (const auto& [key, value] : j->items())
    if (key != "assets") FailAt(top, key, "unknown key");
  if (!j->contains("assets")) FailAt(top, "assets", "is missing");
  const Json& list = (*j)["assets"];
  if (!list.is_array()) FailAt(top, "assets", "expects a list, got " + Shown(list));

  // Made first, filled second, so assets may refer to those declared after them; stored only
  // when every one has read cleanly.
  std::vector<Declared> declared;
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    const std::string slot = "assets[" + std::to_string(i) + "]";
    if (!entry.is_object()) FailAt(top, slot, "expects an object, got " + Shown(entry));
    // The name is checked before the type because later errors are reported under it. Until then
    // an error can only give the position, such as assets[2].name.
    if (!entry.contains("name") || !entry["name"].is_string() ||
        entry["name"].get<std::string>().empty())
      FailAt(top, slot + ".name", "expects the asset's name");
    const std::string assetName = entry["name"].get<std::string>();
    const ReadSite site{name, "asset '" + assetName + "'"};
    if (!entry.contains("type") || !entry["type"].is_string())
      FailAt(site, "type", "expects the asset's type name");
    const std::string typeName = entry["type"].get<std::string>();
    const AssetType* type = assetTypes_.Find(typeName);
    if (!type) FailAt(site, "type", "unknown asset type '" + typeName + "'");
    // Only the pair of type and name must be unique, so a Material and another type may both be
    // called Sky1.
    for (const Declared& d : declared)
      if (d.type == type && d.name == assetName)
        FailAt(site, "name", "a " + typeName + " of that name is already declared in this file");
    // The entry is kept as a pointer into the parsed document, so files must outlive the second
    // pass.
    declared.push_back(Declared{type, assetName, type->create(), &entry, site});
  }
  ManifestRefs refs(engine_, declared);
  for (Declared& d : declared) {
    JsonFieldReader reader(*d.json, refs, d.site, "", {"type", "name"});
    d.type->fields(*d.asset, reader);
    reader.Finish();
    // An asset with a name field of its own takes the name it is declared under.
    FieldCollector own;
    // The second call to fields gathers pointers to the asset's members instead of reading JSON.
    // Writing through them after the reader has run makes the declared name win, and load then
    // sees it.
    d.type->fields(*d.asset, own);
    for (auto& [fieldName, field] : own.fields)
      if (auto* text = std::get_if<std::string*>(&field.target); text && fieldName == "name")
        **text = d.name;
    // Load is optional and reports failure by returning a non-empty text.
    if (d.type->load)
      if (std::string problem = d.type->load(*d.asset, root_); !problem.empty())
        FailAt(d.site, "file", problem);
  }
  for (Declared& d : declared) {
    // The raw pointer is the key in assetNames_, so it must be taken before the move below empties
    // d.asset.
    assetNames_[d.asset.get()] = AssetName{Ref<Object>(d.asset.get()), d.type->name, d.name};
    d.type->store(engine_.assets(), d.name, std::move(d.asset));
  }
}

}  // namespace engine
