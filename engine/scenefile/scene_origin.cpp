/*
 * Remembers which entry of which file each object of a scene came from, and finds that entry again
 * by the object. Add puts the steps of all entries into one shared vector, where an entry keeps
 * only its range. EntryOf looks an object up through an index built on demand, and LocationOf
 * turns the range back into JSON keys and positions.
 */
#include "engine/scenefile/scene_origin.h"

#include "engine/core/scene.h"

namespace engine {

void SceneOrigin::Add(Object& made, const std::string& entryFile,
                      const std::vector<uint32_t>& steps) {
  // Entries come file by file, so the last file is nearly always the one.
  uint32_t f = static_cast<uint32_t>(entryFiles_.size());
  for (uint32_t i = f; i-- > 0;)
    if (entryFiles_[i] == entryFile) {
      f = i;
      break;
    }
  if (f == entryFiles_.size()) entryFiles_.push_back(entryFile);
  const auto begin = static_cast<uint32_t>(steps_.size());
  steps_.insert(steps_.end(), steps.begin(), steps.end());
  entries_.push_back(Entry{Ref<Object>(made), f, begin, static_cast<uint32_t>(steps_.size())});
  // The index holds positions in entries_ and is rebuilt whole by the next EntryOf.
  index_.clear();
}

const SceneOrigin::Entry* SceneOrigin::EntryOf(const Object& o) const {
  if (index_.empty() && !entries_.empty()) {
    index_.reserve(entries_.size());
    // A later entry for the same object (a prefab instance's placing entry) wins.
    for (size_t i = 0; i < entries_.size(); ++i)
      index_[entries_[i].owner.get()] = i;
  }
  auto it = index_.find(&o);
  if (it == index_.end()) return nullptr;
  const Entry& e = entries_[it->second];
  return e.owner.get() == &o ? &e : nullptr;
}

JsonLocation SceneOrigin::LocationOf(const Entry& e) const {
  static const char* const kKeys[] = {"objects", "children", "components"};
  JsonLocation location;
  for (uint32_t i = e.stepsBegin; i < e.stepsEnd; ++i) {
    // The top two bits choose the key, the low 30 are the position: 1u << 30 | 2 gives "children",
    // "2".
    location.emplace_back(kKeys[steps_[i] >> 30]);
    location.push_back(std::to_string(steps_[i] & ((1u << 30) - 1)));
  }
  return location;
}

GameObject* FindInScene(const Scene& scene, std::string_view path) {
  if (GameObject* o = scene.FindByPath(path)) return o;
  const std::string head = "/" + scene.name() + "/";
  // The slash ending head is kept: in the scene "GamePlay", "/GamePlay/Root" becomes "/Root".
  if (!scene.name().empty() && path.starts_with(head))
    return scene.FindByPath(path.substr(head.size() - 1));
  return nullptr;
}

}  // namespace engine
