/*
 * Drives the pulse from Update, with each fade down chained to fadeOut by its completion callback.
 */
#include "game/frontend/ui_animation.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace silverback {

SB_DEFINE_COMPONENT(UIAnimation);

void UIAnimation::Update() {
  if (!fade) return;
  // The callback tests its reference in case the component is gone by then.
  engine::FadeTo(*GetComponent<engine::Image>(), 0.5f, 0.5f)
      .OnComplete([self = engine::Ref<UIAnimation>(this)] {
        if (self) self->fadeOut();
      });
}

void UIAnimation::fadeOut() {
  engine::FadeTo(*GetComponent<engine::Image>(), 1, 0.5f);
}

}  // namespace silverback
