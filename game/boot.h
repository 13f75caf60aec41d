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

// Makes a fresh engine into the game: engine services, the game's types and layers, the assets
// manifest and a build list from the assets folder (the game's own unless another is named, such
// as "drive.json" for the arcade driving mode). Loads no scene.
void BootGame(engine::Engine& engine, const std::filesystem::path& assetsRoot,
              const std::filesystem::path& buildList = "build.json");

}  // namespace silverback
