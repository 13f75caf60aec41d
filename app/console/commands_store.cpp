// The settings store, the engine log and the analytics events.

#include "app/console/session.h"
#include "engine/settings/settings_store.h"

namespace console {

std::optional<engine::Value> Session::ReadPref(std::string_view key) const {
  const engine::SettingsStore& store = engine_.prefs();
  // Absence has to be ruled out first: for a missing key the fallbacks would differ in both tests
  // below, and it would pass for a float.
  if (!store.HasKey(key)) return std::nullopt;
  // A key holds one type; reading it as another gives the fallback, so two fallbacks tell. Floats
  // come last: a NaN never equals itself.
  if (store.GetInt(key, 0) == store.GetInt(key, 1)) return engine::Value(store.GetInt(key));
  // A string key gives its own text both times. A float key gives "a" and then "b", which differ,
  // so it falls through to the last line.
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
    // An absent key is a normal answer here and prints "(absent)" rather than stopping the script.
    auto value = ReadPref(args[1].text);
    const std::string shown = value ? Format(ReadValue(*value)) : "(absent)";
    out_ << "pref " << args[1].text << " = " << shown << "\n";
  } else if (what == "set") {
    Arity(args, 4, 4, "pref set KEY int|float|string VALUE");
    const std::string& key = args[1].text;
    const std::string& type = args[2].text;
    const Token& value = args[3];
    if (type == "int") {
      // Quotes mark a text, so a quoted "5" is refused for int and float; the string type takes
      // the word with or without them.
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
    // A failed write stops the script, so later commands cannot run on the belief that the store
    // was saved.
    if (!store.Save()) throw ScriptError("the settings store could not be written (see log)");
  } else {
    throw ScriptError(std::string("usage: ") + kUsage);
  }
}

// Gives the lines not yet shown without moving logSeen_, so asking does not use them up; Log is
// what moves the mark.
std::vector<std::string> Session::NewLogLines() const {
  std::vector<std::string> lines = engine_.log().Lines();
  const size_t seen = logSeen_ <= lines.size() ? logSeen_ : 0;  // the log was cleared meanwhile
  return {lines.begin() + static_cast<std::ptrdiff_t>(seen), lines.end()};
}

void Session::Log(const Args& args) {
  Arity(args, 0, 0, "log");
  const std::vector<std::string> all = engine_.log().Lines();
  // A mark beyond the end means the log has shrunk: with logSeen_ at 12 and 3 lines now, printing
  // starts again from 0.
  const size_t seen = logSeen_ <= all.size() ? logSeen_ : 0;
  if (seen == all.size()) out_ << "log: (no new lines)\n";
  for (size_t i = seen; i < all.size(); ++i)
    out_ << "log: " << all[i] << "\n";
  // The mark is set from the same copy that was printed, so the two agree.
  logSeen_ = all.size();
}

// The hook forgets the names it returns, so they are gathered in events_ until Events prints them.
// Without a hook nothing is added.
void Session::DrainEvents() {
  if (!options_.drainEvents) return;
  for (std::string& name : options_.drainEvents())
    events_.push_back(std::move(name));
}

void Session::Events(const Args& args) {
  Arity(args, 0, 0, "events");
  // Draining first adds the newest names behind those already waiting, which keeps the order in
  // which they were drained.
  DrainEvents();
  if (events_.empty()) out_ << "events: (none new)\n";
  for (const std::string& name : events_)
    out_ << "event: " << name << "\n";
  events_.clear();
}

}  // namespace console
