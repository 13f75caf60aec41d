#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/assets/asset_types.h"
#include "engine/core/engine.h"
#include "engine/scenefile/scene_file_error.h"
#include "engine/scenefile/scene_origin.h"

namespace engine {

class FileSource;

// Scenes, prefabs, the build list and the assets manifest, read from JSON files below one asset
// folder (docs/scene-files.md describes the format). Every path in these files, and every path
// given here, is relative to that folder.
//
// A file with a mistake is refused whole with a SceneFileError naming the file, the object and
// the field: it is read once into a scratch scene that is then thrown away, and only a file that
// reads cleanly is built for real.
class SceneFiles final : public EngineSystem {
 public:
  SceneFiles(Engine& engine, std::filesystem::path assetRoot);

  // Adds the service to the engine, or moves the installed one to another asset folder.
  static SceneFiles& Install(Engine& engine, std::filesystem::path assetRoot);
  static constexpr const char* kServiceName = "SceneFiles (an asset folder: SceneFiles::Install)";

  const std::filesystem::path& root() const { return root_; }
  void SetRoot(std::filesystem::path assetRoot) { root_ = std::move(assetRoot); }
  // The asset classes the manifest may declare.
  AssetTypeRegistry& assetTypes() { return assetTypes_; }

  // Appends the scenes of a build list to the engine's build list, each read from its file when
  // it is loaded; a scene that fails to load is logged by the scene manager and comes up empty.
  void LoadBuildList(const std::filesystem::path& file);
  // Declares the assets of a manifest in engine.assets(); all of them or, on an error, none.
  void LoadAssets(const std::filesystem::path& file);
  // Builds a scene file's objects into a scene, normally one being built (not live yet); in a
  // live scene the new roots go active once every field is in place.
  void LoadScene(const std::filesystem::path& file, Scene& scene);
  // Reads a scene file without keeping anything: throws what LoadScene would throw. Templates
  // named in `reread` are read from their files again rather than taken from those kept.
  void Validate(const std::filesystem::path& file, const std::set<std::string>& reread = {});
  // The template read from a prefab file, kept in the scene manager's templates scene (so it runs
  // no lifecycle calls) and read only once.
  GameObject& LoadPrefab(const std::filesystem::path& file);

  // Where the objects of a scene this service loaded were written; null for other scenes.
  const SceneOrigin* OriginOf(const Scene& scene) const;
  // The kept templates that read one of these files, themselves or through what they refer to.
  std::set<std::string> TemplatesReading(const std::set<std::string>& files) const;
  // Drops kept templates, so that the next load reads their files again. Objects that refer to
  // the old templates keep them.
  void ForgetTemplates(const std::set<std::string>& files);
  // The prefab file a kept template was read from; empty for other objects.
  std::string TemplateFileOf(const GameObject& root) const;

  // The type and name a manifest declared an asset under; null for other objects.
  struct AssetName {
    Ref<Object> asset;
    std::string type;
    std::string name;
  };
  const AssetName* AssetNameOf(const Object& asset) const {
    auto it = assetNames_.find(&asset);
    return it != assetNames_.end() && it->second.asset.get() == &asset ? &it->second : nullptr;
  }

  void SceneUnloading(Scene& scene) override;

 private:
  struct Pass;
  GameObject& Template(Pass& pass, FileSource& files, const std::string& file);
  // Runs `build`, then fills the fields of the templates it made; on a mistake nothing the pass
  // made is kept for reuse.
  void Build(Pass& pass, const std::function<void()>& build);
  template <class Add>
  void DryRun(FileSource& files, Add add,
              const std::map<std::string, Ref<GameObject>, std::less<>>& known);
  // The files and everything the templates among them read, in turn.
  std::set<std::string> WithTemplateReads(std::set<std::string> files) const;

  Engine& engine_;
  std::filesystem::path root_;
  AssetTypeRegistry assetTypes_;
  std::map<std::string, Ref<GameObject>, std::less<>> templates_;            // by prefab file
  std::map<std::string, std::set<std::string>, std::less<>> templateReads_;  // by prefab file
  std::map<const Scene*, std::unique_ptr<SceneOrigin>> origins_;
  std::map<const Object*, AssetName> assetNames_;
};

// The same, for the service installed in the engine (see SceneFiles::Install).
void LoadSceneFile(const std::filesystem::path& file, Scene& scene, Engine& engine);
void ValidateSceneFile(const std::filesystem::path& file, Engine& engine);
// Installs the service at the build list's folder first when the engine has none.
void LoadBuildList(const std::filesystem::path& file, Engine& engine);
void LoadAssetManifest(const std::filesystem::path& file, Engine& engine);

}  // namespace engine
