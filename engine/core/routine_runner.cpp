/*
 * Drives coroutines through a table of entries, each holding one coroutine handle. Start runs a
 * routine at once up to its first wait; awaiting stores a Wait and its starting time in the
 * promise, and ResumeReady later resumes the routines whose wait is over. Ending, failing and
 * being stopped all lead to Finish, which destroys the coroutine, while the emptied entry remains
 * until ResumeReady clears it away.
 */
#include "engine/core/routine_runner.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {
void BeginWait(Routine::Handle h, Wait wait) {
  auto& p = h.promise();
  const Clock& clock = p.runner->clock();
  p.wait = std::move(wait);
  p.waitFrame = clock.frameCount();
  p.waitFrom =
      p.wait.kind == Wait::Kind::RealSeconds ? clock.unscaledTimeAsDouble() : clock.timeAsDouble();
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  BeginWait(h, {Wait::Kind::ScaledSeconds, seconds, {}});
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  BeginWait(h, {Wait::Kind::RealSeconds, seconds, {}});
}
void NextFrame::await_suspend(Routine::Handle h) const {
  BeginWait(h, {});
}
void WaitUntil::await_suspend(Routine::Handle h) const {
  BeginWait(h, {Wait::Kind::Until, 0, ready});
}

bool Routine::await_suspend(Handle caller) {
  RoutineRunner* runner = caller.promise().runner;
  // Fetched before the move below empties handle_. The flag is shared, so it can still be read
  // after the nested coroutine has been destroyed.
  std::shared_ptr<bool> finished = handle_.promise().finished;
  runner->Start(caller.promise().owner, std::move(*this));
  // The nested routine has already ended inside Start, so returning false lets the caller go on in
  // the same frame.
  if (*finished) return false;
  BeginWait(caller, {Wait::Kind::Until, 0, [finished] { return *finished; }});
  return true;
}

RoutineRunner::~RoutineRunner() {
  StopEverything();
}

RoutineId RoutineRunner::Start(const void* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  h.promise().runner = this;
  h.promise().owner = owner;
  // Held by pointer so that e stays valid when the routine starts others during Step and entries_
  // grows.
  auto entry = std::make_unique<Entry>(Entry{nextId_++, owner, h});
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  Step(e);
  return e.handle ? e.id : 0;
}

bool RoutineRunner::Ready(const Routine::promise_type& p) const {
  if (clock_.frameCount() <= p.waitFrame) return false;
  constexpr double kSlack = 1e-7;
  switch (p.wait.kind) {
    case Wait::Kind::NextFrame:
      return true;
    case Wait::Kind::ScaledSeconds:
      return clock_.timeAsDouble() + kSlack >= p.waitFrom + p.wait.seconds;
    case Wait::Kind::RealSeconds:
      return clock_.unscaledTimeAsDouble() + kSlack >= p.waitFrom + p.wait.seconds;
    case Wait::Kind::Until:
      return !p.wait.ready || p.wait.ready();
  }
  return true;
}

void RoutineRunner::Step(Entry& entry) {
  // While this is set, stopping only leaves a request, because destroying a coroutine that is
  // executing is undefined behaviour. The request is honoured below, once the coroutine has
  // suspended.
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
  auto& p = entry.handle.promise();
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& ex) {
      log_.Error(std::string("a routine stopped on an error: ") + ex.what());
    } catch (...) {
      log_.Error("a routine stopped on an unknown error");
    }
  }
  if (entry.stopRequested || entry.handle.done()) Finish(entry);
}

// Raises the finished flag for a stopped routine too, so that a routine awaiting it can resume
// instead of waiting forever.
void RoutineRunner::Finish(Entry& entry) {
  if (!entry.handle) return;
  *entry.handle.promise().finished = true;
  entry.handle.destroy();
  entry.handle = nullptr;
}

void RoutineRunner::ResumeReady() {
  // Routines started during the pass are appended and have already taken their first step, so they
  // are left out. Indexing, unlike an iterator, survives that growth.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.handle && !e.running && Ready(e.handle.promise())) Step(e);
  }
  std::erase_if(entries_, [](const auto& e) { return !e->handle; });
}

void RoutineRunner::Stop(RoutineId id) {
  for (auto& e : entries_) {
    if (e->id != id || !e->handle) continue;
    if (e->running)
      e->stopRequested = true;
    else
      Finish(*e);
  }
}

void RoutineRunner::StopAll(const void* owner) {
  for (auto& e : entries_) {
    if (e->owner != owner || !e->handle) continue;
    if (e->running)
      e->stopRequested = true;
    else
      Finish(*e);
  }
}

void RoutineRunner::StopEverything() {
  for (auto& e : entries_) {
    if (!e->handle) continue;
    if (e->running)
      e->stopRequested = true;
    else
      Finish(*e);
  }
}

size_t RoutineRunner::Count() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->handle; }));
}

// A routine asked to stop while running no longer counts here, though Count still includes it
// until its step ends.
size_t RoutineRunner::CountFor(const void* owner) const {
  return static_cast<size_t>(std::count_if(
      entries_.begin(), entries_.end(),
      [owner](const auto& e) { return e->handle && e->owner == owner && !e->stopRequested; }));
}

std::vector<RoutineRunner::Waiting> RoutineRunner::Snapshot() const {
  std::vector<Waiting> out;
  for (const auto& e : entries_) {
    if (!e->handle || e->stopRequested) continue;
    const auto& p = e->handle.promise();
    Waiting w{e->id, e->owner, p.wait.kind, 0};
    if (p.wait.kind == Wait::Kind::ScaledSeconds || p.wait.kind == Wait::Kind::RealSeconds) {
      const double now = p.wait.kind == Wait::Kind::RealSeconds ? clock_.unscaledTimeAsDouble()
                                                                : clock_.timeAsDouble();
      // A wait of 2 seconds begun at 10.0 shows 0.5 at 11.5, and 0 once it is overdue.
      w.secondsLeft = std::max(0.0, p.waitFrom + p.wait.seconds - now);
    }
    out.push_back(w);
  }
  return out;
}

}  // namespace engine
