#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/routine.h"

namespace engine {

class Log;

using RoutineId = uint64_t;

// Runs the timed routines of every component, once per frame, on the main thread.
class RoutineRunner {
 public:
  RoutineRunner(const Clock& clock, Log& log) : clock_(clock), log_(log) {}
  RoutineRunner(const RoutineRunner&) = delete;
  ~RoutineRunner();

  // Runs the routine at once up to its first wait. Returns 0 when it ended without waiting.
  RoutineId Start(const void* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const void* owner);
  void StopEverything();

  // Resumes every routine whose wait is over. Routines started meanwhile wait for later frames.
  void ResumeReady();

  size_t Count() const;
  size_t CountFor(const void* owner) const;

  // A routine as it waits now, for tools that show them.
  struct Waiting {
    RoutineId id = 0;
    const void* owner = nullptr;
    Wait::Kind kind = Wait::Kind::NextFrame;
    double secondsLeft = 0;  // for the timed kinds, on their own clock; never below 0
  };
  std::vector<Waiting> Snapshot() const;

  const Clock& clock() const { return clock_; }

 private:
  struct Entry {
    RoutineId id;
    const void* owner;
    Routine::Handle handle;
    bool running = false;
    bool stopRequested = false;
  };

  bool Ready(const Routine::promise_type& p) const;
  // Resumes and then ends the routine when it finished, failed or was stopped meanwhile.
  void Step(Entry& entry);
  void Finish(Entry& entry);

  const Clock& clock_;
  Log& log_;
  std::vector<std::unique_ptr<Entry>> entries_;
  RoutineId nextId_ = 1;
};

}  // namespace engine
