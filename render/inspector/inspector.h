#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "render/inspector/command_history.h"

namespace engine {
class Scene;
}

namespace render {

struct SceneView;

// One field the designer changed: the object's path as the console writes it ("/City/Bank"),
// the component's type name and the field's name (dotted inside records and lists:
// "levelStats.totalCount", "waypoints.2"; the Transform's "position", "rotation" and "scale").
struct InspectorEdit {
  std::string objectPath;
  std::string component;
  std::string field;
  bool operator==(const InspectorEdit&) const = default;
};

// What the inspector reaches beyond the engine, given by whoever opens the window.
struct InspectorHooks {
  // Runs one console line and returns what it printed.
  std::function<std::string(std::string_view)> runCommand;
  // Saves the scene with the listed field edits back to its file; returns "" or the error.
  std::function<std::string(engine::Scene&, const std::vector<InspectorEdit>&)> saveScene;
  // The last hot-reload error to show ("" when none).
  std::function<std::string()> reloadError;
  // Hears every line run in the command line and what it printed, as the log shows them.
  std::function<void(std::string_view)> transcript;
};

// The designers' inspector: the scene tree, the selected object's components and fields read and
// written through the engine's field lists, class-wide fields, routines and delayed calls, overlays
// over the view and a command line. Drawn with Dear ImGui inside the window's UI frame.
class Inspector {
 public:
  // The key that opens and closes it, by the engine's key name.
  static constexpr const char* kKey = "F1";

  Inspector(engine::Engine& engine, InspectorHooks hooks);

  bool open() const { return open_; }
  void Toggle() {
    open_ = !open_;
    panels_.focusCommandLine = open_;
  }

  engine::GameObject* selected() const { return selected_.get(); }
  void Select(engine::GameObject* object);

  // Writes text into a field of a component (the Transform's local position, rotation and
  // scale too, named as scene files name them) and records the edit. Returns "" or
  // what is wrong, leaving the field as it was.
  std::string EditField(engine::Component& component, std::string_view field,
                        std::string_view text);
  // The edits since the last save of the scene each object is in, by scene name. A scene's edits
  // go when it is unloaded (or loaded again): they went with its objects.
  using EditsByScene = std::map<std::string, std::vector<InspectorEdit>>;
  const EditsByScene& edits() const;
  // Whether the Save button answers: a save hook is set and a loaded scene has edits.
  bool canSave() const;
  // Saves every loaded scene with edits; returns "" or the errors, one a line.
  std::string Save();

  // Runs a line of the command line: the inspector's own words ("inspector select PATH",
  // "inspector set Class.field VALUE", "inspector show|hide collider|navigation",
  // "inspector edits", "inspector save") or the console's.
  // Returns what it printed; the log keeps both.
  std::string RunLine(std::string_view line);
  const std::vector<std::string>& log() const { return log_; }
  CommandHistory& history() { return history_; }

  // Draws the inspector's windows and overlays into the current ImGui frame (nothing while
  // closed); `view` is the 3D view the frame showed.
  void Draw(const SceneView& view);

  // What the panels keep between frames.
  struct PanelState {
    std::string search;
    // The tree opens down to the selection and scrolls to it (after a selection made elsewhere).
    bool revealSelection = false;
    std::string lastError;  // of the last field edit
    std::string saveResult;
    std::string commandLine;
    bool focusCommandLine = true;
    bool scrollLog = false;
    bool showCollider = true;
    bool showNavigation = false;
    std::string classFilter;
  };
  PanelState& panels() { return panels_; }
  engine::Engine& engine() { return engine_; }
  const InspectorHooks& hooks() const { return hooks_; }

 private:
  std::string RunOwn(std::string_view words);
  void Record(engine::GameObject& object, std::string component, std::string field);

  engine::Engine& engine_;
  InspectorHooks hooks_;
  bool open_ = false;
  engine::Ref<engine::GameObject> selected_;
  EditsByScene& edits_;  // kept by the engine, which hears of scenes unloading
  std::vector<std::string> log_;
  CommandHistory history_;
  PanelState panels_;
};

}  // namespace render
