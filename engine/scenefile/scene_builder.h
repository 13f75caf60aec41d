#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/scenefile/json_fields.h"
#include "engine/scenefile/scene_origin.h"

namespace engine {

class Component;
class Engine;
class GameObject;
class Scene;
class Transform;

// The files read during one load, each parsed once, by their path below the asset root.
class FileSource {
 public:
  explicit FileSource(std::filesystem::path root) : root_(std::move(root)) {}

  // Null when the file cannot be read; throws SceneFileError when it is not valid JSON.
  const Json* Get(const std::string& file);
  // A file's path as messages and caches name it: "scenes/../prefabs/A.json" is
  // "prefabs/A.json".
  static std::string Normal(std::string_view file);

 private:
  std::filesystem::path root_;
  std::map<std::string, std::unique_ptr<Json>, std::less<>> parsed_;  // null: unreadable
};

// Builds the objects of scene and prefab files into a scene in two passes: first every object
// and component (so references may point forward), then every component's fields.
class SceneBuilder {
 public:
  // Gives the template of a prefab file that a field refers to.
  using TemplateLoader = std::function<GameObject&(const std::string& file)>;
  // Objects nest at most this deep, counting a level for each child and for each prefab placed
  // (a prefab that is an instance of another counts a level for each file).
  static constexpr int kMaxObjectDepth = 128;

  SceneBuilder(Engine& engine, FileSource& files, Scene& scene, TemplateLoader templates);
  SceneBuilder(const SceneBuilder&) = delete;
  ~SceneBuilder();

  // First pass: the objects of a scene file, as roots of the scene.
  void AddScene(const std::string& file);
  // First pass: the object of a prefab file, as a root of the scene.
  GameObject& AddPrefab(const std::string& file);
  // Second pass: fills every component's fields.
  void Finish();
  // Then the roots of a live scene go active, once the templates its fields refer to are filled
  // as well.
  void Activate();

  // Notes in `origin` where each object and component was written, and the scene file's ids.
  void RecordInto(SceneOrigin& origin) { origin_ = &origin; }
  // The files this builder read (the scene or prefab, the prefabs placed) and the templates its
  // fields refer to.
  const std::set<std::string>& used() const { return used_; }
  // The file of the last AddScene or AddPrefab.
  const std::string& file() const { return file_; }

 private:
  // One file's names: ids and root objects. A prefab instance's insides belong to the prefab
  // file's scope, not to the file that places it.
  struct Scope {
    std::string file;
    std::map<std::string, Object*, std::less<>> ids;
    std::map<std::string, std::string, std::less<>> idOwners;  // for messages
    std::vector<std::pair<std::string, GameObject*>> roots;    // by the names the file gives
  };
  struct Built {
    GameObject* object;
    bool active;  // as the file wants it; a live scene's roots wait for Finish
  };
  struct Pending {
    Ref<Component> component;
    const Json* json;
    Scope* scope;
    ReadSite site;
    std::string typeName;
  };
  class ScopeRefs;

  Scope& NewScope(const std::string& file);
  Built BuildObject(const Json& j, Scope& scope, Transform* parent, const std::string& parentPath,
                    const std::string& slot, int depth);
  Built BuildInstance(const Json& j, Scope& scope, Transform* parent, const std::string& parentPath,
                      int depth);
  void ApplyCommon(const Json& j, GameObject& go, Scope& scope, const std::string& path,
                   const ReadSite& site, int depth);
  void BuildComponent(const Json& j, GameObject& go, Scope& scope, const ReadSite& site,
                      const std::string& slot);
  // Notes that `made` was written at the entry being read (at_).
  void Note(Object& made, const Scope& scope);
  void RegisterId(Scope& scope, const Json& id, Object& owner, const ReadSite& site,
                  const std::string& field);
  void AddRoot(Scope& scope, const Built& built);

  Engine& engine_;
  FileSource& files_;
  Scene& scene_;
  TemplateLoader templates_;
  std::deque<Scope> scopes_;
  std::vector<Pending> pending_;
  std::vector<std::string> chain_;  // prefab files being expanded, outermost first
  std::vector<std::pair<Ref<GameObject>, bool>> liveRoots_;
  SceneOrigin* origin_ = nullptr;
  const Scope* sceneScope_ = nullptr;  // the scene file's own names
  std::set<std::string> used_;
  std::vector<uint32_t> at_;  // where the entry being read is in its file (SceneOrigin::Step)
  std::string file_;
};

}  // namespace engine
