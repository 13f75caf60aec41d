#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/math/quaternion.h"
#include "render/scene/scene_collector.h"

namespace render {

// Adds the particles of the engine's pool to a frame's batches: one see-through batch of
// quads per picture, each quad turned to face a camera of rotation `cameraTurn`.
void AppendParticleBatches(engine::Engine& engine, engine::Quaternion cameraTurn, SceneDraw& out);

}  // namespace render
