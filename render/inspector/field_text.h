#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"

namespace render {

// A field's value as the inspector's text box shows it: numbers as they read back exactly,
// vectors and colours as "x,y,z", enums by member name, handles by object path ("null" when
// empty), lists by their length.
std::string FieldText(const engine::FieldRef& field);

// Writes text, read as FieldText writes it, into the field. Returns "" or what is wrong; a text
// that does not fit leaves the field as it was. A handle takes "null" or an object's path, with
// ":Class" for a component, among the engine's loaded scenes.
std::string WriteFieldText(const engine::FieldRef& field, std::string_view text,
                           engine::Engine& engine);

// The field of a component at a dotted path: "health", "levelStats.totalCount" (a record's
// field), "waypoints.2" (a list's element). Nothing when the component has none there.
std::optional<engine::FieldRef> FindField(engine::Component& component, std::string_view path);

}  // namespace render
