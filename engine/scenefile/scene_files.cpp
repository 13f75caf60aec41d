/*
 * Loads scenes and prefabs in two runs: DryRun builds the file into scratch scenes so that a
 * mistake throws early, then the same file is built for real. Build drives either run: it calls
 * the given step, then drains the queue of template builders that Template filled while fields
 * were being read. One FileSource serves both runs, so the second reuses the parsed JSON. Finished
 * templates stay in templates_ and are shared by later loads.
 */
#include "engine/scenefile/scene_files.h"

#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/scenefile/scene_builder.h"

namespace engine {

// Where one pass puts the templates that fields refer to, and which finished ones it may reuse.
// A template's fields are read after those of the file that refers to it, from a queue, so a
// chain of templates referring to templates takes no deeper call stack than one file.
struct SceneFiles::Pass {
  Scene& templateScene;
  // The scratch map in a dry run, templates_ itself in a real one.
  std::map<std::string, Ref<GameObject>, std::less<>>& made;
  // Set in a dry run, to reuse templates finished by earlier loads; null in a real run, where
  // `made` is already that map.
  const std::map<std::string, Ref<GameObject>, std::less<>>* known;
  // Builders whose objects exist but whose fields are still to be read.
  std::deque<std::unique_ptr<SceneBuilder>> unfilled{};
  std::vector<std::string> added{};  // files this pass put into `made`
};

SceneFiles::SceneFiles(Engine& engine, std::filesystem::path assetRoot)
    : engine_(engine), root_(std::move(assetRoot)) {}

SceneFiles& SceneFiles::Install(Engine& engine, std::filesystem::path assetRoot) {
  if (SceneFiles* installed = engine.FindService<SceneFiles>()) {
    installed->SetRoot(std::move(assetRoot));
    return *installed;
  }
  auto service = std::make_unique<SceneFiles>(engine, std::move(assetRoot));
  // Taken before the move: the pointer changes owner, the object stays where it is.
  SceneFiles& ref = *service;
  engine.AddSystem(std::move(service));
  return ref;
}

GameObject& SceneFiles::Template(Pass& pass, FileSource& files, const std::string& file) {
  if (pass.known)
    if (auto it = pass.known->find(file); it != pass.known->end() && it->second) return *it->second;
  if (auto it = pass.made.find(file); it != pass.made.end() && it->second) return *it->second;
  // The loader passes on the same pass and files, so nested templates share one map and one queue.
  // It holds them by reference, so both must outlive the builder.
  auto builder =
      std::make_unique<SceneBuilder>(engine_, files, pass.templateScene,
                                     [this, &pass, &files](const std::string& f) -> GameObject& {
                                       return Template(pass, files, f);
                                     });
  GameObject& root = builder->AddPrefab(file);
  // Known before its fields are read, so a template may refer to itself.
  pass.made[file] = Ref<GameObject>(root);
  pass.added.push_back(file);
  pass.unfilled.push_back(std::move(builder));
  return root;
}

void SceneFiles::Build(Pass& pass, const std::function<void()>& build) {
  try {
    build();
    while (!pass.unfilled.empty()) {
      // Taken off the queue before Finish, which may append more. If a scene refers to A and A to
      // B, the queue goes [A], then [B] while A is filled, then empty.
      std::unique_ptr<SceneBuilder> next = std::move(pass.unfilled.front());
      pass.unfilled.pop_front();
      next->Finish();
    }
  } catch (...) {
    // A template whose fields were not all read is never reused.
    for (const std::string& file : pass.added)
      pass.made.erase(file);
    throw;
  }
}

// `add` chooses the first pass, AddScene or AddPrefab. The scratch scenes and the map are locals,
// so what was built goes when this returns or throws.
template <class Add>
void SceneFiles::DryRun(FileSource& files, Add add) {
  Scene scratch(engine_, "", -1, false);
  Scene scratchTemplates(engine_, "", -1, false);
  std::map<std::string, Ref<GameObject>, std::less<>> made;
  Pass pass{scratchTemplates, made, &templates_};
  SceneBuilder builder(engine_, files, scratch,
                       [this, &pass, &files](const std::string& f) -> GameObject& {
                         return Template(pass, files, f);
                       });
  Build(pass, [&] {
    add(builder);
    builder.Finish();
  });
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
  Build(pass, [&] {
    builder.AddScene(name);
    builder.Finish();
  });
  // Comes after Build has drained the queue, so no object goes active while a template it refers
  // to lacks fields.
  builder.Activate();
}

void SceneFiles::Validate(const std::filesystem::path& file) {
  FileSource files(root_);
  const std::string name = FileSource::Normal(file.generic_string());
  DryRun(files, [&](SceneBuilder& b) { b.AddScene(name); });
}

GameObject& SceneFiles::LoadPrefab(const std::filesystem::path& file) {
  const std::string name = FileSource::Normal(file.generic_string());
  // An entry whose Ref no longer tests true counts as missing, and the prefab is built again.
  if (auto it = templates_.find(name); it != templates_.end() && it->second) return *it->second;
  FileSource files(root_);
  DryRun(files, [&](SceneBuilder& b) { b.AddPrefab(name); });
  Pass pass{engine_.scenes().templates(), templates_, nullptr};
  GameObject* root = nullptr;
  Build(pass, [&] { root = &Template(pass, files, name); });
  return *root;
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
  // With "game/assets/build.json" the root becomes "game/assets" and the list is read as
  // "build.json". An installed service gets the path unchanged.
  SceneFiles::Install(engine, file.parent_path()).LoadBuildList(file.filename());
}

void LoadAssetManifest(const std::filesystem::path& file, Engine& engine) {
  engine.Service<SceneFiles>().LoadAssets(file);
}

}  // namespace engine
