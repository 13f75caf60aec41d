#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/log.h"

namespace engine {

// A persistent key-value store of 32-bit integers, floats and strings, kept in one SQLite file.
//
// Opening reads every value into memory; reads and writes work on memory only. Changes reach the
// file at Save(), all of them in one transaction, so a process killed at any moment leaves the last
// saved state readable and whole. Changes not saved are lost when the store is destroyed.
//
// A key holds one value of one type: setting it with another type replaces the value, and reading
// it as another type gives the fallback, exactly as reading an absent key does.
//
// A file that is not a readable settings database is moved aside, never overwritten, and the store
// starts empty. When the file cannot be opened or written (read-only or full disk), the store logs
// that once, goes on from memory and tries again at every Save.
//
// Not thread-safe: main thread only. The log must outlive the store.
class SettingsStore {
 public:
  static constexpr std::string_view kFileName = "settings.db";

  // kFileName in DataDirectory(app_name, data_dir_flag).
  static std::filesystem::path DefaultPath(std::string_view app_name,
                                           const std::filesystem::path& data_dir_flag = {});

  SettingsStore(std::filesystem::path file, Log& log);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every change since the last successful Save in one transaction. Returns false when they
  // could not be written; they then stay pending for the next Save.
  bool Save();
  // The last Save, as the engine makes it when it shuts down. When it fails, one error line says
  // so and that the changes since the last save are lost, even if an earlier failure was logged.
  bool SaveBeforeClosing();
  // The error line of the last Save (or of the open, until a Save is tried) when it failed; empty
  // when it worked.
  const std::string& failure() const { return failure_; }

  const std::filesystem::path& Path() const { return path_; }

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;
  struct Connection;

  template <typename T>
  const T* Find(std::string_view key) const;
  void Set(std::string_view key, Value value);
  bool Connect();
  void Adopt(Values disk);
  // Empty on success, else the error's description; `corrupt` tells whether the file is damaged.
  std::string WriteChanges(bool& corrupt);
  // How a failure ends its line: what the store goes on doing, or, at the last save, what is lost.
  std::string Outcome(std::string_view goingOn) const;
  void ReportFailure(const std::string& line);

  std::filesystem::path path_;
  Log& log_;
  Values values_;
  // Keys set or deleted since the last successful Save (a key absent from values_ is a delete).
  std::set<std::string, std::less<>> pending_;
  bool clear_pending_ = false;  // DeleteAll since the last successful Save
  bool full_rewrite_ = false;   // the file must be rewritten from memory
  bool loaded_ = false;         // the file's values have been read into memory
  bool failing_ = false;        // a failure has been logged and nothing has been saved since
  bool closing_ = false;        // in SaveBeforeClosing
  std::string failure_;
  std::unique_ptr<Connection> db_;
};

}  // namespace engine
