/*
 * Copies progress between a record's fields and the settings store. Instance fills a record
 * through Load, and each setter goes through Assign, which changes one field and saves all of
 * them.
 */
#include "game/progress/preferences.h"

namespace silverback {

Preferences Preferences::Instance(engine::SettingsStore& store) {
  Preferences record(store);
  record.Load();
  return record;
}

void Preferences::Assign(std::int32_t& field, std::int32_t value) {
  field = value;
  Save();
}

void Preferences::Load() {
  _sound = _store->GetInt("_sound");
  _LevelCareerMode = _store->GetInt("_LevelCareerMode");
  _LevelUnlockCareerMode = _store->GetInt("_LevelUnlockCareerMode");
  _score = _store->GetInt("_score");
  _Mode = _store->GetInt("_Mode");
  // This key and "TotalKill" have no leading underscore, unlike the others. Load and Save must
  // spell each key alike, or a value is written where it is never read.
  _gorillaID = _store->GetInt("gorillaID");
  _MediKit = _store->GetInt("_MediKit");
  _Greanade = _store->GetInt("_Greanade");
  _Weather = _store->GetInt("_Weather");
  _totalKill = _store->GetInt("TotalKill");
}

void Preferences::Save() const {
  if (!_store) return;
  _store->SetInt("_sound", _sound);
  _store->SetInt("_LevelCareerMode", _LevelCareerMode);
  _store->SetInt("_LevelUnlockCareerMode", _LevelUnlockCareerMode);
  _store->SetInt("_Mode", _Mode);
  _store->SetInt("_score", _score);
  _store->SetInt("gorillaID", _gorillaID);
  _store->SetInt("_MediKit", _MediKit);
  _store->SetInt("_Greanade", _Greanade);
  _store->SetInt("_Weather", _Weather);
  _store->SetInt("TotalKill", _totalKill);
}

void Preferences::Reset() {
  if (!_store) return;
  _store->DeleteAll();
  _store->Save();
  // Brings the fields in line with the emptied store, so a later setter does not write the old
  // progress back.
  Load();
}

}  // namespace silverback
