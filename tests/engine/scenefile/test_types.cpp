/*
 * Registers the component types, the layer and the asset class that the test data names, and finds
 * the data folder and objects in the active scene. UseTestFiles has to run before a test scene is
 * loaded.
 */
#include "engine/scenefile/test_types.h"

#include <stdexcept>

namespace scenefiletest {

SB_DEFINE_COMPONENT(Counter);
SB_DEFINE_COMPONENT(Everything);
SB_DEFINE_COMPONENT(Holder);
SB_DEFINE_COMPONENT(Placer);

void RegisterTestTypes(engine::Engine& engine) {
  engine.types().Add<Counter>();
  engine.types().Add<Everything>();
  engine.types().Add<Holder>();
  engine.types().Add<Placer>();
  engine.layers().Define(8, "Building");
}

std::filesystem::path DataDir() {
  return std::filesystem::path(SB_TESTS_DIR) / "engine" / "scenefile" / "data";
}

void UseTestFiles(engine::Engine& engine, engine::SceneFiles& files) {
  RegisterTestTypes(engine);
  // Has to be known before the manifest is read, because the manifest declares assets of this
  // class.
  files.assetTypes().Add<TestMaterial>();
  files.LoadAssets("assets.json");
}

engine::GameObject& FindActive(engine::Engine& engine, std::string_view path) {
  engine::GameObject* o = engine.scenes().GetActiveScene().FindByPath(path);
  if (!o) throw std::runtime_error("no " + std::string(path));
  return *o;
}

}  // namespace scenefiletest
