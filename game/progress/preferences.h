#pragma once

#include <cstdint>

#include "engine/settings/settings_store.h"

namespace silverback {

// The player's progress: a typed view of ten settings-store keys, never cached.
//
// Every Instance call reads a fresh record from the store. Every setter assigns its field and then
// writes all ten fields back, so a record kept while another one is written would put stale values
// back: take a record, use it at once and drop it. A record refers to its store and must not
// outlive it. Setters change the store's memory only; the store reaches the disk at its next Save.
class Preferences {
 public:
  static Preferences Instance(engine::SettingsStore& store);

  std::int32_t Sound() const { return _sound; }
  void Sound(std::int32_t value) { Assign(_sound, value); }
  std::int32_t sound() const { return _sound; }
  void sound(std::int32_t value) { Assign(_sound, value); }
  std::int32_t LevelCareerMode() const { return _LevelCareerMode; }
  void LevelCareerMode(std::int32_t value) { Assign(_LevelCareerMode, value); }
  std::int32_t LevelUnlockCareerMode() const { return _LevelUnlockCareerMode; }
  void LevelUnlockCareerMode(std::int32_t value) { Assign(_LevelUnlockCareerMode, value); }
  std::int32_t TotalKill() const { return _totalKill; }
  void TotalKill(std::int32_t value) { Assign(_totalKill, value); }
  std::int32_t GorillaID() const { return _gorillaID; }
  void GorillaID(std::int32_t value) { Assign(_gorillaID, value); }
  std::int32_t Score() const { return _score; }
  void Score(std::int32_t value) { Assign(_score, value); }
  std::int32_t Mode() const { return _Mode; }
  void Mode(std::int32_t value) { Assign(_Mode, value); }
  std::int32_t MediKit() const { return _MediKit; }
  void MediKit(std::int32_t value) { Assign(_MediKit, value); }
  std::int32_t Grenade() const { return _Greanade; }
  void Grenade(std::int32_t value) { Assign(_Greanade, value); }
  std::int32_t Weather() const { return _Weather; }
  void Weather(std::int32_t value) { Assign(_Weather, value); }

  // Deletes every key of the store, not only these ten, writes the store to disk and reloads.
  void Reset();

 private:
  explicit Preferences(engine::SettingsStore& store) : _store(&store) {}
  void Assign(std::int32_t& field, std::int32_t value);
  void Load();
  void Save() const;

  engine::SettingsStore* _store;
  std::int32_t _sound = 0;
  std::int32_t _LevelCareerMode = 0;
  std::int32_t _LevelUnlockCareerMode = 0;
  std::int32_t _totalKill = 0;
  std::int32_t _gorillaID = 0;
  std::int32_t _score = 0;
  std::int32_t _Mode = 0;
  std::int32_t _MediKit = 0;
  std::int32_t _Greanade = 0;
  std::int32_t _Weather = 0;
};

}  // namespace silverback
