#pragma once

#include <string>
#include <vector>

namespace engine {

class Engine;
class Scene;

// A field a designer changed in the running scene: the object's path (from a root, or after the
// scene's name: "/GamePlay/City/Bank"), the component's type name and the field's name. The
// object's own place is the component "Transform", fields "position", "rotation" (Euler angles)
// and "scale" (their "local..." names are taken too). A field inside a record or list
// ("wave.count") saves the whole of its top-level field.
struct FieldEdit {
  std::string objectPath;
  std::string component;
  std::string field;
};

// Writes the scene back to the file it was loaded from: every byte as it was, but the values of
// the edited fields, written as they now are in the live scene. An edited value that reads the
// same as the file's keeps the file's text; a field the file does not name yet is added to its
// component's entry, in the style of the entry's other keys. The file is replaced in one step
// (a new file renamed over it), so a crash never leaves half a file.
//
// Throws SceneFileError (file, object and field named) when an edit cannot be placed, writing
// nothing then: no such object, component or field; an object added while running; a component
// or place that a prefab file gives, which a scene file cannot change; a value a file cannot
// hold (an asset reference that changed, an object outside the scene).
void SaveSceneEdits(Engine& engine, Scene& scene, const std::vector<FieldEdit>& edits);

}  // namespace engine
