#pragma once

// The inspector's panels, drawn with Dear ImGui inside its windows (inspector_draw.cpp).

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/fields.h"
#include "render/inspector/inspector.h"

namespace render {

// Called when the user changes a field: its dotted path and the text to write. Returns "" or
// what is wrong.
using FieldEdit = std::function<std::string(const std::string& path, const std::string& text)>;

// How a set of field rows answers.
struct FieldRows {
  FieldEdit edit;     // empty: read-only
  std::string focus;  // the path of the row to take the keyboard now; cleared once it has
};

// One field's row: a check box, a list of an enum's members, a text box, or an opening node for
// a list or a record whose rows follow.
void DrawFieldRow(std::string_view name, const engine::FieldRef& field, const std::string& path,
                  FieldRows& rows);

// A one-line text box across the panel, showing `hint` while empty, that edits `text`.
void DrawFilterBox(const char* id, const char* hint, std::string& text);

void DrawTreePanel(Inspector& inspector);
void DrawObjectPanel(Inspector& inspector);
void DrawClassFieldsPanel(Inspector& inspector);
void DrawTimersPanel(Inspector& inspector);
// The overlays' switches.
void DrawOverlayPanel(Inspector& inspector);
// The overlays themselves, over the 3D view.
void DrawOverlays(Inspector& inspector, const SceneView& view);
void DrawCommandPanel(Inspector& inspector);

}  // namespace render
