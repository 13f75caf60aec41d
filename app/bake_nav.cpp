#include "bake_nav.h"

#include <exception>
#include <filesystem>
#include <ostream>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "game/boot.h"

int RunBakeNav(const std::filesystem::path& assets, const std::string& scene, bool check,
               std::ostream& out, std::ostream& err) {
  // The scene is looked up in the game's build list, then in the driving mode's.
  const char* buildList = "build.json";
  try {
    engine::Engine probe;
    silverback::BootGame(probe, assets);
    if (probe.scenes().BuildIndexOf(scene) < 0 && std::filesystem::exists(assets / "drive.json"))
      buildList = "drive.json";
  } catch (const std::exception&) {
  }
  engine::Engine engine;  // a settings store in memory: a first visit of a fresh installation
  try {
    silverback::BootGame(engine, assets, buildList);
  } catch (const std::exception& ex) {
    err << "silverback: the game's files could not be read: " << ex.what() << "\n";
    return 2;
  }
  if (engine.scenes().BuildIndexOf(scene) < 0) {
    err << "silverback: no scene '" << scene << "' in the build lists\n";
    return 2;
  }
  engine.scenes().LoadScene(scene);
  engine.Frame();  // loads the scene at its end
  if (engine.scenes().failedLoads() > 0) {
    err << "silverback: " << engine.scenes().lastLoadFailure() << "\n";
    return 2;
  }
  engine.Frame();  // the first navigation update: the baked file is checked, or the mesh baked
  engine::NavMesh& nav = engine.Service<engine::NavMesh>();
  if (!nav.bakedFile()) {
    err << "silverback: scene '" << scene << "' is not read from a scene file\n";
    return 2;
  }
  const std::filesystem::path& file = *nav.bakedFile();
  if (check) {
    if (nav.builtFromFile()) {
      out << file.generic_string() << ": current\n";
      return 0;
    }
    out << file.generic_string() << ": missing or out of date; run: silverback bake-nav " << scene
        << "\n";
    return 1;
  }
  if (!nav.WriteBakedFile(file)) {
    err << "silverback: " << file.generic_string() << ": nothing walkable, or not writable\n";
    return 2;
  }
  out << file.generic_string() << ": " << std::filesystem::file_size(file) << " bytes, hash "
      << std::hex << nav.InputHash() << std::dec << "\n";
  return 0;
}
