/*
 * Sets up an engine in two steps: the component types of the physics, nav, UI, audio and graphics
 * modules are registered first, then the services are created one by one.
 */
#include "engine/services.h"

#include "engine/app/application.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register_audio_types.h"
#include "engine/core/engine.h"
#include "engine/graphics/register_graphics_types.h"
#include "engine/graphics/render_settings.h"
#include "engine/input/input_state.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/register_nav_types.h"
#include "engine/net/web_client.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_physics_types.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/register_ui_types.h"

namespace engine {

void InstallServices(Engine& engine) {
  RegisterPhysicsTypes(engine.types());
  RegisterNavTypes(engine.types());
  RegisterUiTypes(engine.types());
  RegisterAudioTypes(engine.types());
  RegisterGraphicsTypes(engine.types());
  // The returned references are dropped, since these calls are made for the creation itself.
  // Moving a line moves that service's place in the frame order, so insert a new one where its
  // hooks should run.
  engine.Service<InputState>();
  engine.Service<PointerInput>();
  engine.Service<PhysicsWorld>();
  engine.Service<NavMesh>();
  engine.Service<TweenSystem>();
  engine.Service<AudioSystem>();
  engine.Service<SceneRenderSettings>();
  engine.Service<Application>();
  engine.Service<WebClient>();
}

}  // namespace engine
