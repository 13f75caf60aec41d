#include "engine/scenefile/scene_files.h"

#include <stdexcept>

#include "engine/scenefile/scene_builder.h"

namespace engine {

// Where one pass puts the templates that fields refer to, and which finished ones it may reuse.
struct SceneFiles::Pass {
  Scene& templateScene;
  std::map<std::string, Ref<GameObject>, std::less<>>& made;
  const std::map<std::string, Ref<GameObject>, std::less<>>* known;
};

SceneFiles::SceneFiles(Engine& engine, std::filesystem::path assetRoot)
    : engine_(engine), root_(std::move(assetRoot)) {}

SceneFiles& SceneFiles::Install(Engine& engine, std::filesystem::path assetRoot) {
  if (SceneFiles* installed = engine.FindService<SceneFiles>()) {
    installed->SetRoot(std::move(assetRoot));
    return *installed;
  }
  auto service = std::make_unique<SceneFiles>(engine, std::move(assetRoot));
  SceneFiles& ref = *service;
  engine.AddSystem(std::move(service));
  return ref;
}

GameObject& SceneFiles::Template(Pass& pass, FileSource& files, const std::string& file) {
  if (pass.known)
    if (auto it = pass.known->find(file); it != pass.known->end() && it->second) return *it->second;
  if (auto it = pass.made.find(file); it != pass.made.end() && it->second) return *it->second;
  SceneBuilder builder(engine_, files, pass.templateScene,
                       [this, &pass, &files](const std::string& f) -> GameObject& {
                         return Template(pass, files, f);
                       });
  GameObject& root = builder.AddPrefab(file);
  // Known before its fields are read, so a template may refer to itself.
  pass.made[file] = Ref<GameObject>(root);
  try {
    builder.Finish();
  } catch (...) {
    pass.made.erase(file);
    throw;
  }
  return root;
}

template <class Build>
void SceneFiles::DryRun(FileSource& files, Build build) {
  Scene scratch(engine_, "", -1, false);
  Scene scratchTemplates(engine_, "", -1, false);
  std::map<std::string, Ref<GameObject>, std::less<>> made;
  Pass pass{scratchTemplates, made, &templates_};
  SceneBuilder builder(engine_, files, scratch,
                       [this, &pass, &files](const std::string& f) -> GameObject& {
                         return Template(pass, files, f);
                       });
  build(builder);
  builder.Finish();
}

void SceneFiles::LoadScene(const std::filesystem::path& file, Scene& scene) {
  FileSource files(root_);
  const std::string name = FileSource::Normal(file.generic_string());
  DryRun(files, [&](SceneBuilder& b) { b.AddScene(name); });
  Pass pass{engine_.scenes().templates(), templates_, nullptr};
  SceneBuilder builder(engine_, files, scene,
                       [this, &pass, &files](const std::string& f) -> GameObject& {
                         return Template(pass, files, f);
                       });
  builder.AddScene(name);
  builder.Finish();
}

void SceneFiles::Validate(const std::filesystem::path& file) {
  FileSource files(root_);
  const std::string name = FileSource::Normal(file.generic_string());
  DryRun(files, [&](SceneBuilder& b) { b.AddScene(name); });
}

GameObject& SceneFiles::LoadPrefab(const std::filesystem::path& file) {
  const std::string name = FileSource::Normal(file.generic_string());
  if (auto it = templates_.find(name); it != templates_.end() && it->second) return *it->second;
  FileSource files(root_);
  DryRun(files, [&](SceneBuilder& b) { b.AddPrefab(name); });
  Pass pass{engine_.scenes().templates(), templates_, nullptr};
  return Template(pass, files, name);
}

void LoadSceneFile(const std::filesystem::path& file, Scene& scene, Engine& engine) {
  engine.Service<SceneFiles>().LoadScene(file, scene);
}

void ValidateSceneFile(const std::filesystem::path& file, Engine& engine) {
  engine.Service<SceneFiles>().Validate(file);
}

void LoadBuildList(const std::filesystem::path& file, Engine& engine) {
  if (SceneFiles* installed = engine.FindService<SceneFiles>()) {
    installed->LoadBuildList(file);
    return;
  }
  SceneFiles::Install(engine, file.parent_path()).LoadBuildList(file.filename());
}

void LoadAssetManifest(const std::filesystem::path& file, Engine& engine) {
  engine.Service<SceneFiles>().LoadAssets(file);
}

}  // namespace engine
