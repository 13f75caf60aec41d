/*
 * Carries out what the designer asks for: selecting objects, editing fields, saving scenes and
 * running command lines. RunLine sends lines that start with "inspector" to RunOwn and the others
 * to the console hook. RunOwn's "set" ends in EditField, which writes the value and then calls
 * Record to note the edit. The notes are held in a service of the engine, keyed by scene name;
 * Save hands a scene's list to the save hook and drops it once that has worked.
 */
#include "render/inspector/inspector.h"

#include <algorithm>
#include <sstream>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "render/inspector/field_text.h"

namespace render {

namespace {

// Also drops a trailing carriage return, which stays behind when text with Windows line ends is
// cut at the newline.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// The first word of a line and the rest after it.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view line) {
  // Only a space ends the word; a tab does not. "set Door.width  2" gives "set" and "Door.width
  // 2"; a second call on that rest gives "Door.width" and "2", as the rest is trimmed each time.
  line = Trim(line);
  const size_t space = line.find(' ');
  if (space == std::string_view::npos) return {line, {}};
  return {line.substr(0, space), Trim(line.substr(space + 1))};
}

// Finds game objects only, without the ":Class" form; the first loaded scene that has the path
// wins.
engine::GameObject* FindObject(engine::Engine& engine, std::string_view path) {
  for (engine::Scene* scene : engine.scenes().loadedScenes())
    if (engine::GameObject* object = scene->FindByPath(path)) return object;
  return nullptr;
}

// The Transform has no field list: its placement, local as scene files give it (position,
// rotation as Euler angles, scale), is read and written through its own calls.
std::string EditTransform(engine::Transform& transform, std::string_view field,
                          std::string_view text, engine::Engine& engine) {
  // WriteFieldText works on this copy, and the Transform is touched only once the text has parsed.
  // A name other than the three has returned by then, so the last else further down can only mean
  // scale.
  engine::Vector3 value;
  if (field == "position")
    value = transform.localPosition();
  else if (field == "rotation")
    value = transform.localEulerAngles();
  else if (field == "scale")
    value = transform.localScale();
  else
    return "the Transform's fields are position, rotation and scale";
  if (std::string error = WriteFieldText({&value}, text, engine); !error.empty()) return error;
  if (field == "position")
    transform.SetLocalPosition(value);
  else if (field == "rotation")
    transform.SetLocalEulerAngles(value);
  else
    transform.SetLocalScale(value);
  return "";
}

// The edits live beside the engine's systems: a scene's go as it is unloaded.
class EditLog final : public engine::EngineSystem {
 public:
  static constexpr const char* kServiceName = "InspectorEdits";
  void SceneUnloading(engine::Scene& scene) override { edits.erase(scene.name()); }
  Inspector::EditsByScene edits;
};

}  // namespace

// edits_ refers to the map inside the engine's service, so the engine must outlive the inspector.
Inspector::Inspector(engine::Engine& engine, InspectorHooks hooks)
    : engine_(engine), hooks_(std::move(hooks)), edits_(engine.Service<EditLog>().edits) {}

const Inspector::EditsByScene& Inspector::edits() const {
  return edits_;
}

// Null clears the selection. The last error is cleared as well, so that it does not stay on show
// under another object, and the tree is asked to reveal the selection only when there is one.
void Inspector::Select(engine::GameObject* object) {
  selected_ = engine::Ref<engine::GameObject>(object);
  panels_.lastError.clear();
  panels_.revealSelection = object != nullptr;
}

// The list says which fields were changed, not to what: editing the same field five times leaves
// one entry. The path is the one the object has at the time of the edit.
void Inspector::Record(engine::GameObject& object, std::string component, std::string field) {
  InspectorEdit edit{object.path(), std::move(component), std::move(field)};
  std::vector<InspectorEdit>& list = edits_[object.scene().name()];
  if (std::find(list.begin(), list.end(), edit) == list.end()) list.push_back(std::move(edit));
}

// The write goes through the Transform's own calls or to the field that FindField reaches, and is
// recorded only if it gave no error. Writing a value equal to the old one still counts as an edit.
// lastError gets "Type.field: " in front, while the return value is the bare error, to which
// RunOwn adds its own prefix.
std::string Inspector::EditField(engine::Component& component, std::string_view field,
                                 std::string_view text) {
  std::string error;
  const std::string type = component.GetType().name();
  if (auto* transform = dynamic_cast<engine::Transform*>(&component)) {
    error = EditTransform(*transform, field, text, engine_);
  } else if (auto target = FindField(component, field)) {
    error = WriteFieldText(*target, text, engine_);
  } else {
    error = type + " has no field " + std::string(field);
  }
  if (error.empty()) Record(component.gameObject(), type, std::string(field));
  panels_.lastError = error.empty() ? "" : type + "." + std::string(field) + ": " + error;
  return error;
}

// Uses the same test as Save, a loaded scene with a list that is not empty, so keep the two in
// step: otherwise the button could be live with nothing to save.
bool Inspector::canSave() const {
  if (!hooks_.saveScene) return false;
  for (engine::Scene* scene : engine_.scenes().loadedScenes())
    if (auto it = edits_.find(scene->name()); it != edits_.end() && !it->second.empty())
      return true;
  return false;
}

std::string Inspector::Save() {
  if (!hooks_.saveScene) return "saving is not available here";
  std::string errors;
  bool saved = false;
  for (engine::Scene* scene : engine_.scenes().loadedScenes()) {
    auto it = edits_.find(scene->name());
    if (it == edits_.end() || it->second.empty()) continue;
    // The hook reads the list itself, not a copy, so it may be erased only after the call. On
    // failure it stays, and the next Save tries that scene again.
    const std::string error = hooks_.saveScene(*scene, it->second);
    if (error.empty()) {
      edits_.erase(it);
      saved = true;
    } else {
      errors += (errors.empty() ? "" : "\n") + scene->name() + ": " + error;
    }
  }
  // An empty result stands for success, so finding nothing to save needs a text of its own. If one
  // scene saves and another fails, only the failure is reported.
  if (!saved && errors.empty()) return "nothing was edited";
  return errors;
}

std::string Inspector::RunOwn(std::string_view words) {
  auto [verb, rest] = FirstWord(words);
  if (verb == "select") {
    engine::GameObject* object = FindObject(engine_, rest);
    if (!object) return "no object " + std::string(rest) + " in the loaded scenes\n";
    Select(object);
    return "selected " + object->path() + "\n";
  }
  if (verb == "set") {
    engine::GameObject* object = selected();
    if (!object) return "nothing is selected (inspector select PATH)\n";
    auto [target, value] = FirstWord(rest);
    // Only the first dot parts class from field: "Stats.level.count 3" gives type "Stats", field
    // "level.count" and value "3". A missing value is refused, so this command cannot empty a
    // string field.
    const size_t dot = target.find('.');
    if (dot == std::string_view::npos || value.empty())
      return "inspector set takes Class.field VALUE\n";
    const std::string_view type = target.substr(0, dot);
    // If the object has two components of the class, the first in its list is the one edited.
    for (const auto& component : object->components())
      if (component->GetType().name() == type) {
        const std::string_view field = target.substr(dot + 1);
        if (std::string error = EditField(*component, field, value); !error.empty())
          return std::string(target) + ": " + error + "\n";
        // Reports the field as it reads after the write, so "1.50" typed into a float comes back
        // as "1.5". The Transform has no field to find, so there the typed text is shown.
        std::string now = std::string(value);
        if (auto ref = FindField(*component, field)) now = FieldText(*ref);
        return object->path() + ":" + std::string(target) + " = " + now + "\n";
      }
    return object->path() + " has no component " + std::string(type) + "\n";
  }
  if (verb == "show" || verb == "hide") {
    // overlay points at the flag to change, which lets show and hide share the code; null means
    // the word after the verb was neither of the two.
    bool* overlay = rest == "collider"     ? &panels_.showCollider
                    : rest == "navigation" ? &panels_.showNavigation
                                           : nullptr;
    if (!overlay) return "inspector " + std::string(verb) + " takes collider or navigation\n";
    *overlay = verb == "show";
    return std::string(rest) + (*overlay ? " shown\n" : " hidden\n");
  }
  if (verb == "edits") {
    std::string out;
    for (const auto& [scene, list] : edits_)
      for (const InspectorEdit& e : list)
        out += scene + " " + e.objectPath + ":" + e.component + "." + e.field + "\n";
    return out.empty() ? "no edits\n" : out;
  }
  if (verb == "save") {
    const std::string result = Save();
    return (result.empty() ? "saved" : result) + "\n";
  }
  return "the inspector's own words: select PATH, set Class.field VALUE, show/hide collider, "
         "show/hide navigation, edits, save\n";
}

// A blank line leaves no trace in the history, the log or the transcript. Other lines enter the
// history before they run, so one that fails can be recalled too.
std::string Inspector::RunLine(std::string_view line) {
  line = Trim(line);
  if (line.empty()) return "";
  history_.Add(std::string(line));
  std::string out;
  if (auto [first, rest] = FirstWord(line); first == "inspector")
    out = RunOwn(rest);
  else if (hooks_.runCommand)
    out = hooks_.runCommand(line);
  else
    out = "no console here: only the inspector's own words (inspector ...)\n";
  std::string shown = "> " + std::string(line) + "\n" + out;
  // One final newline is dropped here and put back for the transcript. "inspector save" printing
  // "saved\n" becomes two log entries, "> inspector save" and "saved"; a command that prints
  // nothing leaves just its own line. The caller gets out unchanged.
  if (!shown.empty() && shown.back() == '\n') shown.pop_back();
  std::istringstream lines(shown);
  for (std::string l; std::getline(lines, l);)
    log_.push_back(l);
  constexpr size_t kLogKept = 2000;
  // The oldest entries go first: at 2005 the first 5 are erased.
  if (log_.size() > kLogKept)
    log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(log_.size() - kLogKept));
  panels_.scrollLog = true;
  if (hooks_.transcript) hooks_.transcript(shown + "\n");
  return out;
}

}  // namespace render
