/*
 * Keeps typed settings in memory and saves them to a one-table SQLite file. Getters and setters
 * work on values_ alone; changes are noted in pending_ and clear_pending_, and Save writes them in
 * one transaction. Connect opens the file when no connection is held, checks and loads it through
 * Connection, and moves a damaged one aside; Adopt then merges what the file held with memory. A
 * failed write drops the connection, and the next successful open asks for a full rewrite from
 * memory.
 */
#include "engine/settings/settings_store.h"

#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "engine/settings/data_dir.h"

namespace engine {
namespace {

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// An ANY column keeps the storage class each value was written with, which is how a key remembers
// its type. NULL only comes from a NaN float (SQLite stores NaN as NULL).
constexpr const char* kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID";

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT.
bool IsCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Reads the connection's last error, so call it before any other statement runs on that
// connection. Without a handle, the text comes from the code alone.
std::string Describe(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (rc == SQLITE_READONLY_DIRECTORY)
    text += ": its directory is not writable";
  else if (const int os_error = db ? sqlite3_system_errno(db) : 0; os_error != 0)
    text += ": " + std::generic_category().message(os_error);
  return text;
}

// Returns null on failure, with the reason in rc.
Statement Prepare(sqlite3* db, std::string_view sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                          &raw, nullptr);
  return Statement(raw);
}

// Steps a statement that returns no rows and makes it ready for the next use.
int Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  // BindText lends SQLite the caller's memory, so the bindings must go before that memory does.
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SQLITE_STATIC makes no copy: the text has to stay alive until Run has stepped the statement and
// cleared its bindings.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// The text is fetched before its size, so the size counts the bytes of the UTF-8 form. Passing the
// size keeps any zero bytes inside the value.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
  path += suffix;
  return path;
}

// How the last save's failure ends its line.
constexpr std::string_view kLost = "the changes since the last save are lost";

constexpr std::string_view kSideFiles[] = {"-journal", "-wal", "-shm"};

// A path that cannot be examined counts as absent.
bool Exists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

// Renames a damaged database, and any journal beside it, to the first free
// "<file>.corrupt-<time>[-n]". The journal goes along so it is never played back into a new file.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error) {
  const std::filesystem::path base = WithSuffix(WithSuffix(file, ".corrupt-"), Timestamp());
  std::filesystem::path target = base;
  for (int n = 2; Exists(target) || Exists(WithSuffix(target, "-journal")); ++n)
    target = WithSuffix(WithSuffix(base, "-"), std::to_string(n));
  std::filesystem::rename(file, target, error);
  // The empty path tells Connect that the file is still in place. Past this point the move counts
  // as done, even if a side file cannot follow.
  if (error) return {};
  for (auto suffix : kSideFiles) {
    std::error_code ignored;
    if (Exists(WithSuffix(file, suffix)))
      std::filesystem::rename(WithSuffix(file, suffix), WithSuffix(target, suffix), ignored);
  }
  return target;
}

// Unavailable leaves the file alone, to be tried again at a later save; Unusable makes Connect
// move it aside and start a new one.
enum class OpenStatus { Ok, Unavailable, Unusable };

struct OpenResult {
  OpenStatus status = OpenStatus::Ok;
  std::string reason;
};

OpenResult Failed(sqlite3* db, int rc) {
  return {IsCorruption(rc) ? OpenStatus::Unusable : OpenStatus::Unavailable, Describe(db, rc)};
}

// After the file has passed its integrity check, an SQL error means the settings table is not ours.
OpenResult FailedOnTable(sqlite3* db, int rc) {
  OpenResult result = Failed(db, rc);
  if ((rc & 0xff) == SQLITE_ERROR) {
    result.status = OpenStatus::Unusable;
    result.reason = "unexpected settings table: " + result.reason;
  }
  return result;
}

}  // namespace

// One open database and its prepared statements. Members are destroyed in reverse order, so the
// statements are finalized before db is closed; keep db first.
struct SettingsStore::Connection {
  std::unique_ptr<sqlite3, DbCloser> db;
  Statement upsert;
  Statement erase;
  Statement clear;

  OpenResult Open(const std::filesystem::path& file, Values& values);
  OpenResult Check();
  OpenResult Load(Values& values);
  int Exec(const char* sql) { return sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr); }
  int Write(std::string_view key, const Value& value);
  int Erase(std::string_view key);
};

OpenResult SettingsStore::Connection::Open(const std::filesystem::path& file, Values& values) {
  sqlite3* raw = nullptr;
  // NOMUTEX leaves out SQLite's own locking, so two threads must not use this connection at once.
  const int rc = sqlite3_open_v2(
      file.c_str(), &raw,
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
      nullptr);
  // SQLite may hand back a handle even when opening fails. Taking ownership before testing rc gets
  // it closed and lets Failed read its message.
  db.reset(raw);
  if (rc != SQLITE_OK) return Failed(raw, rc);
  sqlite3_extended_result_codes(raw, 1);
  // A lock held by another connection is waited for up to 250 ms before a call gives up as busy.
  sqlite3_busy_timeout(raw, 250);
  if (OpenResult checked = Check(); checked.status != OpenStatus::Ok) return checked;
  return Load(values);
}

// A healthy file gives the single row "ok"; otherwise the rows describe problems, and the first is
// kept for the message. A file that is not a database fails in the calls themselves, and Failed
// turns that into Unusable.
OpenResult SettingsStore::Connection::Check() {
  int rc = SQLITE_OK;
  Statement check = Prepare(db.get(), "PRAGMA quick_check", rc);
  if (!check) return Failed(db.get(), rc);
  std::string problem;
  while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
    if (std::string row = ColumnText(check.get(), 0); row != "ok" && problem.empty())
      problem = std::move(row);
  }
  if (rc != SQLITE_DONE) return Failed(db.get(), rc);
  if (!problem.empty()) return {OpenStatus::Unusable, "integrity check: " + problem};

  // A rollback journal keeps the file alone at rest; FULL syncs it before every commit returns.
  // Failing to switch a file from another journal mode only matters once we write, and a write
  // failure is reported then.
  Exec("PRAGMA journal_mode = DELETE");
  Exec("PRAGMA synchronous = FULL");
  return {};
}

OpenResult SettingsStore::Connection::Load(Values& values) {
  int rc = SQLITE_OK;
  Statement exists = Prepare(
      db.get(), "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", rc);
  if (!exists) return Failed(db.get(), rc);
  rc = sqlite3_step(exists.get());
  // No row means the database has no settings table yet, as in a file just created.
  if (rc == SQLITE_DONE) {
    if (rc = Exec(kCreateTable); rc != SQLITE_OK) return Failed(db.get(), rc);
  } else if (rc != SQLITE_ROW) {
    return Failed(db.get(), rc);
  }

  // Prepared after the table is known to exist, because SQLite resolves table and column names
  // while preparing. A table without these columns therefore fails here and is reported as
  // unexpected.
  Statement select = Prepare(db.get(), "SELECT key, value FROM settings", rc);
  if (!select) return FailedOnTable(db.get(), rc);
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    std::string key = ColumnText(select.get(), 0);
    switch (sqlite3_column_type(select.get(), 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(select.get(), 1);
        // Wider integers are skipped, not cut: 3000000000 exceeds 2147483647, so that key reads as
        // missing while its row stays in the file.
        if (number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max())
          values.insert_or_assign(std::move(key), static_cast<std::int32_t>(number));
        break;
      }
      case SQLITE_FLOAT:
        // Write widened the float to double, which is exact, so narrowing it here gives back the
        // same float.
        values.insert_or_assign(std::move(key),
                                static_cast<float>(sqlite3_column_double(select.get(), 1)));
        break;
      case SQLITE_TEXT:
        values.insert_or_assign(std::move(key), ColumnText(select.get(), 1));
        break;
      case SQLITE_NULL:
        values.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
        break;
      // Blobs have no matching setting type and are skipped.
      default:
        break;
    }
  }
  if (rc != SQLITE_DONE) return Failed(db.get(), rc);

  // Built once per connection and reused by each write. Preparing them during Open also means an
  // unsuitable table is found before anything is saved.
  upsert = Prepare(db.get(),
                   "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                   rc);
  if (!upsert) return FailedOnTable(db.get(), rc);
  erase = Prepare(db.get(), "DELETE FROM settings WHERE key = ?1", rc);
  if (!erase) return FailedOnTable(db.get(), rc);
  clear = Prepare(db.get(), "DELETE FROM settings", rc);
  if (!clear) return FailedOnTable(db.get(), rc);
  return {};
}

// The bound type decides the storage class, and so the type the key has after the next load.
int SettingsStore::Connection::Write(std::string_view key, const Value& value) {
  sqlite3_stmt* statement = upsert.get();
  BindText(statement, 1, key);
  if (const auto* number = std::get_if<std::int32_t>(&value))
    sqlite3_bind_int(statement, 2, *number);
  else if (const auto* real = std::get_if<float>(&value))
    sqlite3_bind_double(statement, 2, static_cast<double>(*real));
  else
    BindText(statement, 2, std::get<std::string>(value));
  return Run(statement);
}

// Deleting a key that has no row still succeeds, so a key set and deleted between two saves is no
// error.
int SettingsStore::Connection::Erase(std::string_view key) {
  BindText(erase.get(), 1, key);
  return Run(erase.get());
}

std::filesystem::path SettingsStore::DefaultPath(std::string_view app_name,
                                                 const std::filesystem::path& data_dir_flag) {
  return DataDirectory(app_name, data_dir_flag) / kFileName;
}

SettingsStore::SettingsStore(std::filesystem::path file, Log& log)
    : path_(std::move(file)), log_(log) {
  // The result is not needed: if the file cannot be opened, the store runs from memory and Save
  // tries again.
  Connect();
}

// Defined here, where Connection is a complete type. Destruction saves nothing; call
// SaveBeforeClosing first to keep pending changes.
SettingsStore::~SettingsStore() = default;

// Null both for a missing key and for a value of another type. After SetInt("volume", 5),
// GetFloat("volume", 1.0f) gives 1.0f, though HasKey is true.
template <typename T>
const T* SettingsStore::Find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t fallback) const {
  const auto* value = Find<std::int32_t>(key);
  return value ? *value : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
  const auto* value = Find<float>(key);
  return value ? *value : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto* value = Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

void SettingsStore::SetInt(std::string_view key, std::int32_t value) {
  Set(key, value);
}
void SettingsStore::SetFloat(std::string_view key, float value) {
  Set(key, value);
}
void SettingsStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

bool SettingsStore::HasKey(std::string_view key) const {
  return values_.contains(key);
}

void SettingsStore::Set(std::string_view key, Value value) {
  if (auto it = values_.find(key); it != values_.end())
    it->second = std::move(value);
  else
    values_.emplace(std::string(key), std::move(value));
  // Just the key is noted; Save looks up its value, so several changes to one key cost one write.
  if (!pending_.contains(key)) pending_.emplace(key);
}

void SettingsStore::DeleteKey(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  // A pending key with no entry in values_ stands for a deletion. It is noted even when memory
  // lacks the key, since the file may not have been loaded yet and may hold it.
  if (!pending_.contains(key)) pending_.emplace(key);
}

void SettingsStore::DeleteAll() {
  values_.clear();
  // The clear covers earlier changes. Those made afterwards are noted anew and written after it:
  // DeleteAll, then SetInt("a", 1), leaves the file with just "a".
  pending_.clear();
  clear_pending_ = true;
}

bool SettingsStore::Save() {
  // Any failure text left afterwards belongs to this call, not to an earlier one.
  failure_.clear();
  if (pending_.empty() && !clear_pending_ && !full_rewrite_) return true;
  // A file found damaged while writing is moved aside by the reconnect, so it gets one more try.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Returns at once while a connection is held. After a reset it reopens the file, and Adopt
    // then sets full_rewrite_ if memory was already loaded.
    if (!Connect()) return false;
    bool corrupt = false;
    const std::string error = WriteChanges(corrupt);
    if (error.empty()) {
      // Cleared after the commit has succeeded; on a failure the notes stay, so the next save
      // repeats the changes.
      pending_.clear();
      clear_pending_ = false;
      full_rewrite_ = false;
      if (failing_) log_.Write("Settings: saved to " + path_.string() + " again");
      failing_ = false;
      return true;
    }
    // Reopen at the next attempt: permissions, space or the file itself may have changed by then.
    db_.reset();
    if (!corrupt || attempt == 1) {
      ReportFailure("Settings: cannot save to " + path_.string() + " (" + error + "); " +
                    Outcome("keeping settings in memory and retrying at the next save"));
      return false;
    }
  }
  return false;
}

// Returns an empty string on success, otherwise the reason, with `corrupt` telling whether the
// file is damaged. The first failing step leaves its code in rc and the later steps are skipped,
// so COMMIT runs only if everything before it worked.
std::string SettingsStore::WriteChanges(bool& corrupt) {
  Connection& db = *db_;
  // IMMEDIATE asks for the write lock now, so another writer is met before any row is changed.
  int rc = db.Exec("BEGIN IMMEDIATE");
  if (rc == SQLITE_OK && (clear_pending_ || full_rewrite_)) rc = Run(db.clear.get());
  // A full rewrite empties the table and writes the whole map, so pending deletions need no
  // statement of their own.
  if (full_rewrite_) {
    for (auto it = values_.begin(); rc == SQLITE_OK && it != values_.end(); ++it)
      rc = db.Write(it->first, it->second);
  } else {
    for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
      const auto value = values_.find(*it);
      rc = value == values_.end() ? db.Erase(*it) : db.Write(*it, value->second);
    }
  }
  if (rc == SQLITE_OK) rc = db.Exec("COMMIT");
  if (rc == SQLITE_OK) return {};
  corrupt = IsCorruption(rc);
  // Described before ROLLBACK, which would replace the connection's last error.
  std::string error = Describe(db.db.get(), rc);
  // Some errors make SQLite roll back by itself. Autocommit is then on again, and a second
  // ROLLBACK would fail.
  if (!sqlite3_get_autocommit(db.db.get())) db.Exec("ROLLBACK");
  return error;
}

bool SettingsStore::Connect() {
  if (db_) return true;
  const std::string file = path_.string();
  auto connection = std::make_unique<Connection>();
  Values disk;
  OpenResult result = connection->Open(path_, disk);
  if (result.status == OpenStatus::Unusable) {
    // Closes the damaged file before it is renamed.
    connection.reset();
    std::error_code error;
    const std::filesystem::path aside = MoveAside(path_, error);
    if (aside.empty()) {
      ReportFailure("Settings: " + file + " is not a readable settings database (" + result.reason +
                    ") and cannot be moved aside (" + error.message() + "); leaving it untouched" +
                    (closing_ ? "; " + std::string(kLost) : " and keeping settings in memory"));
      return false;
    }
    // Logged directly and not through ReportFailure, because the save in progress can still
    // succeed with the new file.
    log_.Error("Settings: " + file + " is not a readable settings database (" + result.reason +
               "); moved it to " + aside.string() + " and started a new settings file");
    connection = std::make_unique<Connection>();
    // Damage may show up after some rows were read; those must not pass for the contents of the
    // new file.
    disk.clear();
    result = connection->Open(path_, disk);
  }
  if (result.status != OpenStatus::Ok) {
    ReportFailure("Settings: cannot open " + file + " (" + result.reason + "); " +
                  Outcome("keeping settings in memory and retrying at the next save"));
    return false;
  }
  db_ = std::move(connection);
  Adopt(std::move(disk));
  return true;
}

void SettingsStore::Adopt(Values disk) {
  if (loaded_) {
    // Memory already holds the whole state; the file may hold less (new, or written elsewhere).
    full_rewrite_ = true;
    return;
  }
  // First successful open, maybe after changes made while the file was unavailable: those changes
  // win over what the file holds.
  if (!clear_pending_) {
    for (auto& [key, value] : disk)
      if (!pending_.contains(key)) values_.insert_or_assign(key, std::move(value));
  }
  loaded_ = true;
}

// closing_ changes how Save reports a failure: the message says the changes are lost, and it is
// logged even if earlier failures were.
bool SettingsStore::SaveBeforeClosing() {
  closing_ = true;
  const bool saved = Save();
  closing_ = false;
  return saved;
}

std::string SettingsStore::Outcome(std::string_view goingOn) const {
  return std::string(closing_ ? kLost : goingOn);
}

// A run of failures logs its first line, while failure_ follows the latest. A successful write in
// Save resets failing_, so a later failure is logged again.
void SettingsStore::ReportFailure(const std::string& line) {
  failure_ = line;
  // The last save's failure is news even after earlier ones: it says what is lost.
  if (failing_ && !closing_) return;
  failing_ = true;
  log_.Error(line);
}

}  // namespace engine
