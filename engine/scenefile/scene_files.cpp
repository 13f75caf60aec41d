/*
 * Loads scene and prefab files through SceneBuilder and keeps the prefab templates for reuse. A
 * load that has to read files first runs in scratch scenes, where a mistake in a file throws, and
 * then builds for real from the same parsed files. Template makes a prefab's objects at once but
 * leaves their fields to the pass's queue, which Build empties. What each template read is
 * recorded too, so that a changed file can be traced to the templates that depend on it.
 */
#include "engine/scenefile/scene_files.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/scenefile/scene_builder.h"
#include "engine/scenefile/scene_reload.h"

namespace engine {

// Where one pass puts the templates that fields refer to, and which finished ones it may reuse.
// A template's fields are read after those of the file that refers to it, from a queue, so a
// chain of templates referring to templates takes no deeper call stack than one file.
struct SceneFiles::Pass {
  Scene& templateScene;
  std::map<std::string, Ref<GameObject>, std::less<>>& made;
  const std::map<std::string, Ref<GameObject>, std::less<>>* known;
  std::deque<std::unique_ptr<SceneBuilder>> unfilled{};
  std::vector<std::string> added{};  // files this pass put into `made`
  // Where to note what each template read; null for a dry run.
  std::map<std::string, std::set<std::string>, std::less<>>* reads = nullptr;
};

SceneFiles::SceneFiles(Engine& engine, std::filesystem::path assetRoot)
    : engine_(engine), root_(std::move(assetRoot)) {}

// Keeps one SceneFiles for each engine: a further call moves the root of the one already there.
SceneFiles& SceneFiles::Install(Engine& engine, std::filesystem::path assetRoot) {
  if (SceneFiles* installed = engine.FindService<SceneFiles>()) {
    installed->SetRoot(std::move(assetRoot));
    return *installed;
  }
  auto service = std::make_unique<SceneFiles>(engine, std::move(assetRoot));
  // Taken before the move, which leaves `service` empty.
  SceneFiles& ref = *service;
  engine.AddSystem(std::move(service));
  return ref;
}

// Looks among the finished templates, then among those in `made`, and builds the file only if
// neither has a living root. A Ref that has lost its object counts as absent and is replaced. The
// root returned may still be waiting for its fields.
GameObject& SceneFiles::Template(Pass& pass, FileSource& files, const std::string& file) {
  if (pass.known)
    if (auto it = pass.known->find(file); it != pass.known->end() && it->second) return *it->second;
  if (auto it = pass.made.find(file); it != pass.made.end() && it->second) return *it->second;
  // The loader holds references to `pass` and `files`, so both must outlive the queued builder.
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

// Runs `build`, then fills the queued templates, oldest first. Finish can add to the queue: if A
// refers to B and B to C, filling A queues B and filling B queues C. On a failure every template
// this pass added is dropped, even a filled one, since it may refer to one that was not.
void SceneFiles::Build(Pass& pass, const std::function<void()>& build) {
  try {
    build();
    while (!pass.unfilled.empty()) {
      std::unique_ptr<SceneBuilder> next = std::move(pass.unfilled.front());
      pass.unfilled.pop_front();
      next->Finish();
      // Noted after Finish, because reading the fields is what adds the templates they refer to.
      if (pass.reads) (*pass.reads)[next->file()] = next->used();
    }
  } catch (...) {
    // A template whose fields were not all read is never reused.
    for (const std::string& file : pass.added)
      pass.made.erase(file);
    throw;
  }
}

// Does a whole load in scenes that end with this call. `known` is only read and new templates go
// into a local map, so a failure leaves the kept templates as they were.
template <class Add>
void SceneFiles::DryRun(FileSource& files, Add add,
                        const std::map<std::string, Ref<GameObject>, std::less<>>& known) {
  Scene scratch(engine_, "", -1, false);
  Scene scratchTemplates(engine_, "", -1, false);
  std::map<std::string, Ref<GameObject>, std::less<>> made;
  Pass pass{scratchTemplates, made, &known};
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
  // Throws on a bad file before `scene` gets any object. The real pass shares this FileSource, so
  // it builds from the text that was checked even if a file changes on disk meanwhile.
  DryRun(
      files, [&](SceneBuilder& b) { b.AddScene(name); }, templates_);
  Pass pass{engine_.scenes().templates(), templates_, nullptr};
  pass.reads = &templateReads_;
  SceneBuilder builder(engine_, files, scene,
                       [this, &pass, &files](const std::string& f) -> GameObject& {
                         return Template(pass, files, f);
                       });
  auto origin = std::make_unique<SceneOrigin>();
  builder.RecordInto(*origin);
  Build(pass, [&] {
    builder.AddScene(name);
    builder.Finish();
  });
  origin->file = name;
  origin->files = WithTemplateReads(builder.used());
  // Stored before Activate, so OriginOf already answers for the scene when its roots go active.
  const SceneOrigin& kept = *(origins_[&scene] = std::move(origin));
  if (SceneReload* reload = engine_.FindService<SceneReload>()) reload->SceneBuilt(scene, kept);
  builder.Activate();
}

void SceneFiles::Validate(const std::filesystem::path& file, const std::set<std::string>& reread) {
  FileSource files(root_);
  const std::string name = FileSource::Normal(file.generic_string());
  // Works on a copy, so the files in `reread` are built afresh from disk for the check while
  // templates_ stays unchanged.
  auto known = templates_;
  for (const std::string& f : reread)
    known.erase(f);
  DryRun(
      files, [&](SceneBuilder& b) { b.AddScene(name); }, known);
}

const SceneOrigin* SceneFiles::OriginOf(const Scene& scene) const {
  auto it = origins_.find(&scene);
  if (it == origins_.end()) return nullptr;
  // A scene of one's own that was freed without unloading leaves its record behind, with every
  // object of it gone; another scene at the same address is not the one it describes.
  const auto& entries = it->second->entries();
  if (!entries.empty() && std::none_of(entries.begin(), entries.end(),
                                       [](const SceneOrigin::Entry& e) { return e.owner; }))
    return nullptr;
  return it->second.get();
}

void SceneFiles::SceneUnloading(Scene& scene) {
  origins_.erase(&scene);
}

// Adds what the templates among `files` read, and what those read in turn. If A reads B and B
// reads C, {A} becomes {A, B, C}. A file is queued only when newly inserted, so templates that
// refer to each other do not loop for ever.
std::set<std::string> SceneFiles::WithTemplateReads(std::set<std::string> files) const {
  std::vector<std::string> todo(files.begin(), files.end());
  while (!todo.empty()) {
    const std::string file = std::move(todo.back());
    todo.pop_back();
    auto it = templateReads_.find(file);
    if (it == templateReads_.end()) continue;
    for (const std::string& read : it->second)
      if (files.insert(read).second) todo.push_back(read);
  }
  return files;
}

// A template counts as reading its own file, since the search starts from it.
std::set<std::string> SceneFiles::TemplatesReading(const std::set<std::string>& files) const {
  std::set<std::string> found;
  for (const auto& [file, root] : templates_) {
    const std::set<std::string> reads = WithTemplateReads({file});
    for (const std::string& f : files)
      if (reads.contains(f)) found.insert(file);
  }
  return found;
}

// Both records go together, so the next request builds the template and its list of reads anew.
void SceneFiles::ForgetTemplates(const std::set<std::string>& files) {
  for (const std::string& f : files) {
    templates_.erase(f);
    templateReads_.erase(f);
  }
}

std::string SceneFiles::TemplateFileOf(const GameObject& root) const {
  for (const auto& [file, kept] : templates_)
    if (kept.get() == &root) return file;
  return {};
}

GameObject& SceneFiles::LoadPrefab(const std::filesystem::path& file) {
  const std::string name = FileSource::Normal(file.generic_string());
  if (auto it = templates_.find(name); it != templates_.end() && it->second) return *it->second;
  FileSource files(root_);
  DryRun(
      files, [&](SceneBuilder& b) { b.AddPrefab(name); }, templates_);
  Pass pass{engine_.scenes().templates(), templates_, nullptr};
  pass.reads = &templateReads_;
  GameObject* root = nullptr;
  // Goes through Template instead of AddPrefab so that the root is kept in templates_ and its
  // fields are queued for Build.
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
  // With nothing installed, the list's own folder becomes the asset root: "game/list.json" gives
  // the root "game" and the file "list.json".
  SceneFiles::Install(engine, file.parent_path()).LoadBuildList(file.filename());
}

void LoadAssetManifest(const std::filesystem::path& file, Engine& engine) {
  engine.Service<SceneFiles>().LoadAssets(file);
}

}  // namespace engine
