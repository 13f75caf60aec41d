#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/console/place.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace console {

// The values the engine holds for scene objects and its own components, named as scripts name
// them. A scene object has active, activeSelf, name, tag, layer, layerName, position,
// localPosition, eulerAngles and localScale, plus those of the widgets and audio sources on it;
// a component has enabled; widgets text, visibleText, fill, alpha, interactable, value; audio
// sources playing, mute, volume; animation controllers "params.NAME".
std::optional<Pseudo> ObjectPseudo(engine::GameObject& object, std::string_view name);
std::optional<Pseudo> ComponentPseudo(engine::Component& component, std::string_view name);
std::vector<std::string> ObjectPseudoNames(engine::GameObject& object);
std::vector<std::string> ComponentPseudoNames(engine::Component& c);

// The value that stands for the object itself: a text's string, an image's fill, a button's
// interactable flag, a slider's value, a scene object's active flag. Nothing for other objects.
std::optional<Pseudo> PlainPseudo(engine::Object& object);

}  // namespace console
