#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/fields.h"

namespace engine {

class GameObject;
class Scene;
class SceneFiles;

// A field's value as it is written could not be put into a file; the message says why.
class UnwritableValue : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes a field's live value as scene files write it (docs/scene-files.md): numbers in their
// shortest form, vectors as [x, y, z], rotations as Euler angles, enums by member name, records
// as objects of all their fields, events as their list of calls. References are written by path
// for objects of `scene` (which must be unique there), and as {"prefab": ...} for templates
// kept by `files`, assets as {"asset": ...} by the name their manifest gives; other references
// (objects of other scenes, assets no manifest declares) throw UnwritableValue.
std::string FieldText(const FieldRef& field, const Scene& scene, const SceneFiles& files);

// Whether two fields of one type hold the same value (references: the same object).
bool SameValue(const FieldRef& a, const FieldRef& b);

}  // namespace engine
