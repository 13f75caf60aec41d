#pragma once

#include <filesystem>

namespace engine {
class Engine;
class LayerTable;
class TypeRegistry;
}  // namespace engine

namespace silverback {

// Every behaviour class of the game, by name, for scene files and the console.
void RegisterGameTypes(engine::TypeRegistry& types);

// The game's physics layers.
void DefineGameLayers(engine::LayerTable& layers);

// The application identifier the game runs under (its store page's id).
inline constexpr const char* kApplicationIdentifier = "com.silverbackgames.silverback";

// How the simulated ad networks run.
struct AdNetworkOptions {
  // Their settings file; empty: ads/networks.json of the assets folder.
  std::filesystem::path settingsFile;
  // Their delays follow the engine's clock instead of real time (for runs of fixed-time frames,
  // such as the console's, which then give the same ad events every time).
  bool followEngineClock = false;
};

// Makes a fresh engine into the game: engine services, the game's types and layers, the assets
// manifest and a build list from the assets folder (the game's own unless another is named, such
// as "drive.json" for the arcade driving mode). Loads no scene.
void BootGame(engine::Engine& engine, const std::filesystem::path& assetsRoot,
              const std::filesystem::path& buildList = "build.json",
              const AdNetworkOptions& ads = {});

}  // namespace silverback
