// The settings store, the engine log and the analytics events.

#include "app/console/session.h"
#include "engine/settings/settings_store.h"

namespace console {

std::optional<engine::Value> Session::ReadPref(std::string_view key) const {
  const engine::SettingsStore& store = engine_.prefs();
  if (!store.HasKey(key)) return std::nullopt;
  // A key holds one type; reading it as another gives the fallback, so two fallbacks tell. Floats
  // come last: a NaN never equals itself.
  if (store.GetInt(key, 0) == store.GetInt(key, 1)) return engine::Value(store.GetInt(key));
  if (store.GetString(key, "a") == store.GetString(key, "b"))
    return engine::Value(store.GetString(key));
  return engine::Value(store.GetFloat(key));
}

void Session::Pref(const Args& args) {
  constexpr const char* kUsage =
      "pref get KEY | pref set KEY int|float|string VALUE | pref has KEY | pref delete KEY | "
      "pref clear | pref save";
  if (args.empty()) throw ScriptError(std::string("usage: ") + kUsage);
  const std::string& what = args[0].text;
  engine::SettingsStore& store = engine_.prefs();
  if (what == "get") {
    Arity(args, 2, 2, "pref get KEY");
    auto value = ReadPref(args[1].text);
    const std::string shown = value ? Format(ReadValue(*value)) : "(absent)";
    out_ << "pref " << args[1].text << " = " << shown << "\n";
  } else if (what == "set") {
    Arity(args, 4, 4, "pref set KEY int|float|string VALUE");
    const std::string& key = args[1].text;
    const std::string& type = args[2].text;
    const Token& value = args[3];
    if (type == "int") {
      auto i = value.quoted ? std::nullopt : ParseInt(value.text);
      if (!i) throw ScriptError("pref set " + key + " int takes a whole number, not " + value.text);
      store.SetInt(key, *i);
    } else if (type == "float") {
      auto f = value.quoted ? std::nullopt : ParseFloat(value.text);
      if (!f) throw ScriptError("pref set " + key + " float takes a number, not " + value.text);
      store.SetFloat(key, *f);
    } else if (type == "string") {
      store.SetString(key, value.text);
    } else {
      throw ScriptError("pref set KEY takes a type: int, float or string, not " + type);
    }
  } else if (what == "has") {
    Arity(args, 2, 2, "pref has KEY");
    out_ << "pref has " << args[1].text << " = " << (store.HasKey(args[1].text) ? "true" : "false")
         << "\n";
  } else if (what == "delete") {
    Arity(args, 2, 2, "pref delete KEY");
    store.DeleteKey(args[1].text);
  } else if (what == "clear") {
    Arity(args, 1, 1, "pref clear");
    store.DeleteAll();
  } else if (what == "save") {
    Arity(args, 1, 1, "pref save");
    if (!store.Save()) throw ScriptError("the settings store could not be written (see log)");
  } else {
    throw ScriptError(std::string("usage: ") + kUsage);
  }
}

std::vector<std::string> Session::NewLogLines() const {
  return engine_.log().LinesSince(logSeen_);
}

void Session::Log(const Args& args) {
  Arity(args, 0, 0, "log");
  engine::Log& log = engine_.log();
  const size_t count = log.Count();
  // The log keeps its most recent lines only: say how many went unseen.
  if (const size_t oldest = log.OldestKept(); logSeen_ < oldest && oldest < count)
    out_ << "log: (" << oldest - logSeen_ << " earlier lines no longer kept)\n";
  const std::vector<std::string> fresh = log.LinesSince(logSeen_);
  if (fresh.empty()) out_ << "log: (no new lines)\n";
  for (const std::string& line : fresh)
    out_ << "log: " << line << "\n";
  logSeen_ = count;
}

void Session::DrainEvents() {
  if (!options_.drainEvents) return;
  for (std::string& name : options_.drainEvents())
    events_.push_back(std::move(name));
}

void Session::Events(const Args& args) {
  Arity(args, 0, 0, "events");
  DrainEvents();
  if (events_.empty()) out_ << "events: (none new)\n";
  for (const std::string& name : events_)
    out_ << "event: " << name << "\n";
  events_.clear();
}

}  // namespace console
