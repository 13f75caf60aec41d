/*
 * Writes field values of a running scene back into its scene file, leaving the rest of the text as
 * it was. SaveSceneEdits reads the file, hands the edits one by one to a Saver, and replaces the
 * file once all are placed. For an edit, Saver::Place finds the live field and its entry in the
 * SceneOrigin; Write then compares the file's value with the live one and queues a Splice if they
 * differ. Splices hold offsets into the text as read, and Result applies them together. An edit
 * that cannot be placed throws before the file is touched.
 */
#include "engine/scenefile/scene_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/type.h"
#include "engine/files/capped_file.h"
#include "engine/scenefile/field_text.h"
#include "engine/scenefile/json_fields.h"
#include "engine/scenefile/json_text.h"
#include "engine/scenefile/scene_builder.h"
#include "engine/scenefile/scene_files.h"
#include "engine/scenefile/scene_reload.h"

namespace engine {

namespace {

// What references in the scene file name, found in the running scene.
class LiveRefs final : public ReferenceResolver {
 public:
  LiveRefs(Engine& engine, const Scene& scene, const SceneOrigin& origin, SceneFiles& files)
      : engine_(engine), scene_(scene), origin_(origin), files_(files) {}

  Object* FindId(std::string_view id) override {
    auto it = origin_.ids.find(id);
    return it == origin_.ids.end() ? nullptr : it->second.get();
  }
  GameObject* FindPath(std::string_view path) override { return scene_.FindByPath(path); }
  Object* FindAsset(std::string_view typeName, std::string_view name) override {
    return engine_.assets().Find(typeName, name);
  }
  GameObject& Template(std::string_view file, const ReadSite&, std::string_view) override {
    return files_.LoadPrefab(FileSource::Normal(file));
  }
  const TypeRegistry& types() const override { return engine_.types(); }

 private:
  Engine& engine_;
  const Scene& scene_;
  const SceneOrigin& origin_;
  SceneFiles& files_;
};

// Follows a location from the document's root: a step in an object is a key, a step in an array a
// decimal position. Null when a key is missing, a position is past the end, or steps remain at a
// plain value.
const Json* ValueAt(const Json& document, const JsonLocation& location) {
  const Json* at = &document;
  for (const std::string& step : location) {
    if (at->is_object()) {
      auto it = at->find(step);
      if (it == at->end()) return nullptr;
      at = &*it;
    } else if (at->is_array()) {
      const size_t i = std::stoul(step);
      if (i >= at->size()) return nullptr;
      at = &(*at)[i];
    } else {
      return nullptr;
    }
  }
  return at;
}

// The children are indexes into source.spans, not spans themselves. Null means the key is absent,
// and Write then inserts it.
const JsonSpan* MemberOf(const JsonSource& source, const JsonSpan& entry, std::string_view key) {
  for (size_t child : entry.children)
    if (source.spans[child].key == key) return &source.spans[child];
  return nullptr;
}

// A change to the text: bytes [begin, end) become `text`.
struct Splice {
  // Offsets into the text as it was read, so queuing more splices does not shift them. With begin
  // equal to end, text is inserted and nothing removed.
  size_t begin;
  size_t end;
  std::string text;
};

// Adds `"key": value` after the entry's last key, on a line of its own where that key has one.
Splice Insertion(const std::string& text, const JsonSource& source, const JsonSpan& entry,
                 const std::string& key, const std::string& value) {
  const std::string member = Json(key).dump() + ": " + value;
  // With no last key to follow, the member goes just inside the opening brace and needs no comma.
  if (entry.children.empty()) return {entry.begin + 1, entry.begin + 1, member};
  const JsonSpan& last = source.spans[entry.children.back()];
  const size_t lineStart = text.rfind('\n', last.keyBegin);
  if (lineStart != std::string::npos) {
    // Only spaces or tabs before the last key mean that it starts its line. A last key indented by
    // four spaces is then followed by a comma, a newline, the same four spaces and the new key.
    const std::string indent = text.substr(lineStart + 1, last.keyBegin - lineStart - 1);
    if (indent.find_first_not_of(" \t") == std::string::npos)
      return {last.end, last.end, ",\n" + indent + member};
  }
  return {last.end, last.end, ", " + member};
}

// The transform's fields as the console and the inspector name them, and the keys files use.
std::optional<std::string> TransformKey(std::string_view field) {
  // Position and localPosition lead to the same key, and PlaceOnObject writes the local value for
  // both.
  if (field == "position" || field == "localPosition") return "position";
  if (field == "rotation" || field == "localRotation" || field == "localEulerAngles")
    return "rotation";
  if (field == "scale" || field == "localScale") return "scale";
  return std::nullopt;
}

std::optional<std::string> ObjectKey(std::string_view field) {
  if (field == "active" || field == "activeSelf") return "active";
  if (field == "tag" || field == "layer") return std::string(field);
  return std::nullopt;
}

// Gathers the splices of one save. It keeps references to the text and the origin, so both must
// outlive it, and source_ is parsed from that same text so that its spans fit the bytes being
// replaced.
class Saver {
 public:
  Saver(Engine& engine, Scene& scene, SceneFiles& files, const SceneOrigin& origin,
        const std::string& text)
      : engine_(engine),
        scene_(scene),
        files_(files),
        origin_(origin),
        text_(text),
        source_(ParseJsonSource(origin.file, text)),
        refs_(engine, scene, origin, files) {}

  void Place(const FieldEdit& edit) {
    // A field is saved whole even when the edit names a part of it: "localPosition.x" is cut to
    // "localPosition" and "items[2]" to "items".
    const std::string field = edit.field.substr(0, edit.field.find_first_of(".["));
    GameObject* object = FindInScene(scene_, edit.objectPath);
    if (!object) Fail(edit, "the scene has no such object");

    // These values stand in the object's own entry, not in one of its components' entries.
    if (edit.component == Transform::StaticType().name() || edit.component == "GameObject") {
      PlaceOnObject(edit, *object, field);
      return;
    }

    const TypeInfo* type = engine_.types().Find(edit.component);
    Component* component = type ? object->GetComponent(*type) : nullptr;
    if (!component) Fail(edit, "the object has no " + edit.component);
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    // A local copy that liveField refers to, so it has to last until Write returns.
    bool enabled = behaviour && behaviour->enabled();
    std::optional<FieldRef> liveField =
        behaviour && field == "enabled" ? MakeFieldRef(enabled) : FieldOf(*component, field);
    if (!liveField) Fail(edit, edit.component + " has no field '" + field + "'");
    const SceneOrigin::Entry* entry = origin_.EntryOf(*component);
    if (!entry) Fail(edit, "the component was added while running, not read from the file");
    if (origin_.FileOf(*entry) != origin_.file)
      Fail(edit, "the component comes from prefab '" + origin_.FileOf(*entry) +
                     "', whose fields the scene file cannot change; edit the prefab file");
    if (field == "enabled" && behaviour) {
      Write(edit, *entry, field, *liveField,
            [&](const Json& old) { return old.is_boolean() && old.get<bool>() == enabled; });
      return;
    }
    // Both sides are compared as field values, not as text, so a value that is merely spelled
    // differently in the file is left alone.
    Write(edit, *entry, field, *liveField, [&](const Json& old) {
      // The file's value, read into a fresh component the way a load reads it.
      Scene scratch(engine_, "", -1, false);
      Component* fresh = scratch.CreateObject("scratch").AddComponent(*type);
      std::optional<FieldRef> freshField = fresh ? FieldOf(*fresh, field) : std::nullopt;
      // Without a fresh field to compare with, the values count as different and the live one is
      // written.
      if (!freshField) return false;
      ReadField(old, *freshField, field, refs_, {origin_.file, ""});
      return SameValue(*freshField, *liveField);
    });
  }

  // The text with every change made.
  std::string Result() {
    // Edits come in any order, but the text is copied front to back. The sort is stable because
    // keys added after the same last key share one offset and should keep the order of their
    // edits.
    std::stable_sort(splices_.begin(), splices_.end(),
                     [](const Splice& a, const Splice& b) { return a.begin < b.begin; });
    std::string out;
    size_t at = 0;
    for (const Splice& s : splices_) {
      // Copies the untouched text up to the splice. For "abcdef" and a splice [2, 4) holding "X",
      // this copies "ab", adds "X" and continues at 4, giving "abXef".
      out.append(text_, at, s.begin - at);
      out += s.text;
      at = s.end;
    }
    out.append(text_, at, std::string::npos);
    return out;
  }

 private:
  // The keys of an object's own entry: its place, active flag, tag and layer.
  void PlaceOnObject(const FieldEdit& edit, GameObject& object, const std::string& field) {
    const bool place = edit.component == Transform::StaticType().name();
    std::optional<std::string> key = place ? TransformKey(field) : ObjectKey(field);
    if (!key)
      Fail(edit, place ? "a Transform is saved as position, rotation and scale"
                       : "a scene object is saved with its active flag, tag and layer");
    const SceneOrigin::Entry* entry = origin_.EntryOf(object);
    if (!entry) Fail(edit, "the object was made while running, not read from the file");
    if (origin_.FileOf(*entry) != origin_.file)
      Fail(edit, "the object comes from prefab '" + origin_.FileOf(*entry) +
                     "', which the scene file cannot change; edit the prefab file");
    const Transform& t = object.transform();
    // The field refs below point at these local copies, which therefore live until Write is done.
    Vector3 v = *key == "position" ? t.localPosition() : t.localScale();
    Quaternion turn = t.localRotation();
    bool active = object.activeSelf();
    std::string text = object.tag();
    const int layer = object.layer();
    int32_t layerNumber = layer;
    FieldRef live = MakeFieldRef(v);
    if (*key == "rotation") live = MakeFieldRef(turn);
    if (*key == "active") live = MakeFieldRef(active);
    if (*key == "tag") live = MakeFieldRef(text);
    if (*key == "layer") {
      // By name where the layer has one, as files write it.
      text = engine_.layers().LayerToName(layer);
      // A layer without a name is written as its number.
      live = text.empty() ? MakeFieldRef(layerNumber) : MakeFieldRef(text);
    }
    Write(edit, *entry, *key, live, [&](const Json& old) {
      if (*key == "active") return old.is_boolean() && old.get<bool>() == active;
      if (*key == "tag") return old.is_string() && old.get<std::string>() == text;
      // The file may hold a name or a number, so a name is first turned into its layer number.
      if (*key == "layer")
        return old.is_string() ? engine_.layers().NameToLayer(old.get<std::string>()) == layer
                               : old.is_number_integer() && old.get<int64_t>() == layer;
      Vector3 read;
      // A rotation is read as three angles, like the other two keys, and becomes a quaternion only
      // for the comparison.
      ReadField(old, MakeFieldRef(read), *key, refs_, {origin_.file, ""});
      // As SetLocalEulerAngles makes it.
      return *key == "rotation" ? Quaternion::Euler(read).normalized() == turn : read == v;
    });
  }

  // The ref returned leads into the component, so it must not be used after the component is gone.
  static std::optional<FieldRef> FieldOf(Component& component, std::string_view name) {
    FieldCollector fields;
    component.Fields(fields);
    for (const auto& [n, ref] : fields.fields)
      if (n == name) return ref;
    return std::nullopt;
  }

  // Never returns, which is why callers use a pointer or optional right after testing it.
  [[noreturn]] void Fail(const FieldEdit& edit, const std::string& problem) const {
    FailAt({origin_.file, "object '" + edit.objectPath + "'"}, edit.component + "." + edit.field,
           problem);
  }

  // Puts the live value as the value of `key` in the entry, unless the file's value is the same.
  template <class Same>
  void Write(const FieldEdit& edit, const SceneOrigin::Entry& entry, const std::string& key,
             const FieldRef& live, Same same) {
    // The location dates from the load, while the text was read just now. The span gives the bytes
    // to replace and the value what to compare; both must still be objects before their members
    // are used.
    const JsonLocation location = origin_.LocationOf(entry);
    const JsonSpan* span = source_.Find(location);
    const Json* value = ValueAt(source_.document, location);
    if (!span || !span->isObject || !value || !value->is_object())
      Fail(edit, "the file has changed since the scene was loaded; reload it first");
    // The entry's first byte and the key identify a field, as in "120:position". Edits of
    // "localPosition.x" and "localPosition.y" both give that, and the second is dropped, since two
    // splices over the same bytes would garble the text.
    const std::string place = std::to_string(span->begin) + ":" + key;
    if (!placed_.insert(place).second) return;  // the same field named twice
    const JsonSpan* member = MemberOf(source_, *span, key);
    if (member) {
      bool kept = false;
      try {
        kept = same((*value)[key]);
      } catch (const std::exception&) {
        // The file's value no longer reads: the live one replaces it.
      }
      if (kept) return;
    }
    std::string text;
    try {
      // The text is made from the live field, so the edit only says which field to save, not its
      // value.
      text = FieldText(live, scene_, files_);
    } catch (const UnwritableValue& ex) {
      Fail(edit, ex.what());
    }
    if (member)
      splices_.push_back({member->begin, member->end, text});
    else
      splices_.push_back(Insertion(text_, source_, *span, key, text));
  }

  Engine& engine_;
  Scene& scene_;
  SceneFiles& files_;
  const SceneOrigin& origin_;
  const std::string& text_;
  JsonSource source_;
  LiveRefs refs_;
  std::vector<Splice> splices_;
  std::set<std::string> placed_;
};

// Writes the file whole under a new name beside it, then renames it over the old one.
void ReplaceFile(const std::filesystem::path& path, const std::string& file,
                 const std::string& text) {
  const std::filesystem::path temp = path.string() + ".saving";
  // Holds the first error number. The later steps, except closing, run only while it is 0, so the
  // message names the original cause.
  int problem = 0;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) problem = errno;
  for (size_t done = 0; !problem && done < text.size();) {
    // A write may take fewer bytes than asked, so the loop goes on from what is done. An
    // interrupted call is repeated, and a result of 0 counts as EIO so that the loop ends.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) problem = n < 0 ? errno : EIO;
    if (n > 0) done += static_cast<size_t>(n);
  }
  if (!problem && ::fsync(fd) != 0) problem = errno;
  // An open descriptor is closed even after an error, but a failing close does not hide an earlier
  // problem.
  if (fd >= 0 && ::close(fd) != 0 && !problem) problem = errno;
  // The rename replaces the old file in one step. It comes after fsync and close, since either may
  // report a failed write, and the old file must then stay.
  if (!problem && std::rename(temp.c_str(), path.c_str()) != 0) problem = errno;
  if (problem) {
    // A failure to remove the temporary file is ignored, so that the error thrown is the one that
    // stopped the save.
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw SceneFileError(file + ": cannot be written: " + std::strerror(problem));
  }
}

}  // namespace

void SaveSceneEdits(Engine& engine, Scene& scene, const std::vector<FieldEdit>& edits) {
  SceneFiles* files = engine.FindService<SceneFiles>();
  const SceneOrigin* origin = files ? files->OriginOf(scene) : nullptr;
  if (!origin)
    throw SceneFileError("scene '" + scene.name() +
                         "' was not read from a scene file, so it cannot be saved to one");
  const std::filesystem::path path = files->root() / origin->file;
  std::string problem;
  const std::optional<std::string> text = ReadCappedFile(path, kMaxSceneFileBytes, problem);
  if (!text) throw SceneFileError(origin->file + ": " + problem);

  Saver saver(engine, scene, *files, *origin, *text);
  // One failing edit ends the whole save, as nothing is written until the loop is over.
  for (const FieldEdit& edit : edits)
    saver.Place(edit);
  const std::string saved = saver.Result();
  // What is written must read back.
  ParseJsonText(origin->file, saved);
  ReplaceFile(path, origin->file, saved);
  // Has to follow the rename, so that the stamp taken is the new file's; with the old stamp, the
  // next CheckNow would see the save as a change.
  if (SceneReload* reload = engine.FindService<SceneReload>()) reload->Saved(scene, origin->file);
}

}  // namespace engine
