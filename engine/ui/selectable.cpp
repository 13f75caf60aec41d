#include "engine/ui/selectable.h"

namespace engine {

SB_DEFINE_COMPONENT(Selectable) {
  methods.Add("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace engine
