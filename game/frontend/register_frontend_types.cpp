#include "game/frontend/register_frontend_types.h"

#include "game/frontend/disable_after.h"
#include "game/frontend/fake_loading_scene.h"
#include "game/frontend/fake_loading_screen.h"
#include "game/frontend/modal_panel.h"
#include "game/frontend/shown_event.h"
#include "game/frontend/ui_animation.h"

namespace silverback {

void RegisterFrontendTypes(engine::TypeRegistry& types) {
  types.Add<FakeLoadingScreen>();
  types.Add<FakeLoadingScene>();
  types.Add<UIAnimation>();
  types.Add<DisableAfter>();
  types.Add<ModalPanel>();
  types.Add<ShownEvent>();
}

}  // namespace silverback
