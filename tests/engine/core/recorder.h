#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace enginetest {

// Writes each lifecycle call it receives, as "<object>.<Call>", into a shared journal.
class Recorder : public engine::Behaviour {
  SB_COMPONENT(Recorder, engine::Behaviour)
 public:
  // Recorders made while this is set write there from their first call on.
  static inline std::vector<std::string>* nextJournal = nullptr;
  std::vector<std::string>* journal = nextJournal;
  int updates = 0;
  int fixedUpdates = 0;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    if (noteFrames) Note("Update");
  }
  void FixedUpdate() override { ++fixedUpdates; }
  void LateUpdate() override {
    if (noteFrames) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  bool noteFrames = false;

 private:
  void Note(const char* call) {
    if (journal) journal->push_back(gameObject().name() + "." + call);
  }
};

}  // namespace enginetest
