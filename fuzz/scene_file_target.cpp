// The scene-file reader. Each input is a scene file, read as the game reads one (every class of
// the game registered, the game's assets and prefabs beside it) and either refused with a
// SceneFileError or built, in a scratch scene that is thrown away. A file that is built must save
// back unchanged, every field it writes named as edited.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/model.h"
#include "engine/assets/texture.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/graphics/material.h"
#include "engine/scenefile/scene_files.h"
#include "engine/scenefile/scene_save.h"
#include "engine/services.h"
#include "game/boot.h"
#include "kits/register_kit_types.h"
#include "tests/engine/scenefile/written_fields.h"

namespace {

struct Reader {
  Reader() {
    // An asset folder of its own, with the game's prefabs and manifest in it, for the file read.
    char pattern[] = "/tmp/sb-fuzz-scene-XXXXXX";
    folder = mkdtemp(pattern);
    const std::filesystem::path assets = SB_ASSETS_DIR;
    std::filesystem::create_directories(folder / "scenes");
    // Everything but the scenes: the manifest, the prefabs and the files assets are read from.
    for (const auto& entry : std::filesystem::directory_iterator(assets))
      if (entry.path().filename() != "scenes")
        std::filesystem::create_symlink(entry.path(), folder / entry.path().filename());
    engine::InstallServices(engine);
    kits::RegisterKitTypes(engine.types());
    silverback::RegisterGameTypes(engine.types());
    silverback::DefineGameLayers(engine.layers());
    engine::SceneFiles& files = engine::SceneFiles::Install(engine, folder);
    files.assetTypes().Add<engine::Material>();
    files.assetTypes().Add<engine::AudioClip>();
    files.assetTypes().Add<engine::Texture2D>();
    files.assetTypes().Add<engine::Model>();
    files.LoadAssets("assets.json");
  }
  ~Reader() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
  engine::Engine engine;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Reader reader;
  {
    std::ofstream(reader.folder / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    engine::ValidateSceneFile("scenes/Fuzz.json", reader.engine);
  } catch (const engine::SceneFileError&) {
    return 0;
  }
  // A file that loads saves back byte for byte, with every field it writes named as edited.
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::Scene scene(reader.engine, "Fuzz", -1, false);
  try {
    engine::LoadSceneFile("scenes/Fuzz.json", scene, reader.engine);
    engine::SaveSceneEdits(
        reader.engine, scene,
        scenefiletest::EveryWrittenField(reader.engine.Service<engine::SceneFiles>(), scene));
  } catch (const engine::SceneFileError& ex) {
    std::fprintf(stderr, "a scene file that loads was not saved: %s\n", ex.what());
    std::abort();
  }
  if (scenefiletest::ReadText(reader.folder / "scenes" / "Fuzz.json") != text) {
    std::fprintf(stderr, "a scene file saved without a change came out different\n");
    std::abort();
  }
  return 0;
}
