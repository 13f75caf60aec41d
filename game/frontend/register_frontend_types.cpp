/*
 * Hands each front-end behaviour type to the registry it is given, so that the list of them is
 * kept in one place.
 */
#include "game/frontend/register_frontend_types.h"

#include "game/frontend/cooldown_ring.h"
#include "game/frontend/disable_after.h"
#include "game/frontend/fake_loading_scene.h"
#include "game/frontend/fake_loading_screen.h"
#include "game/frontend/gorilla_selection.h"
#include "game/frontend/gorilla_stat.h"
#include "game/frontend/hud_captions.h"
#include "game/frontend/level_selection.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/modal_panel.h"
#include "game/frontend/mode_selection.h"
#include "game/frontend/rotate.h"
#include "game/frontend/rotate_object_around.h"
#include "game/frontend/shown_event.h"
#include "game/frontend/ui_animation.h"

namespace silverback {

void RegisterFrontendTypes(engine::TypeRegistry& types) {
  // A new front-end behaviour needs its header included above and a line here before this function
  // makes it known by name. The registry belongs to the caller, and nothing is kept once the call
  // returns.
  types.Add<FakeLoadingScreen>();
  types.Add<FakeLoadingScene>();
  types.Add<UIAnimation>();
  types.Add<DisableAfter>();
  types.Add<ModalPanel>();
  types.Add<ShownEvent>();
  types.Add<MainMenuManager>();
  types.Add<GorillaStat>();
  types.Add<GorillaSelection>();
  types.Add<Rotate>();
  types.Add<RotateObjectAround>();
  types.Add<ModeSelection>();
  types.Add<LevelSelection>();
  types.Add<HudCaptions>();
  types.Add<CooldownRing>();
}

}  // namespace silverback
