#pragma once

#include "engine/assets/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

// A texture drawn as it is (a downloaded picture, for instance), tinted by its colour.
class RawImage final : public Graphic {
  SB_COMPONENT(RawImage, Graphic)
 public:
  SB_FIELD(Ref<Texture2D>, texture);
};

}  // namespace engine
