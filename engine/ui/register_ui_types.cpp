/*
 * Adds the concrete widget types to a registry; the bases Graphic and Selectable, whose
 * constructors are protected, are not added.
 */
#include "engine/ui/register_ui_types.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& types) {
  types.Add<RectTransform>();
  types.Add<Image>();
  types.Add<RawImage>();
  types.Add<Text>();
  types.Add<Slider>();
  types.Add<Button>();
}

}  // namespace engine
