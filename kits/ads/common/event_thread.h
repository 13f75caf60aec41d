#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kits::ads {

// How a network measures its delays.
enum class DelayTiming {
  // Real seconds: the network runs on its own, as a real one does.
  RealTime,
  // Seconds of a clock the owner moves forward with AdvanceTo (the engine's clock while a script
  // drives it), so that the same script gives the same events on every run.
  Driven,
};

// The thread an ad network delivers its events on: tasks run at their due time, earliest first,
// and in the order they were posted when due together. Delays are multiplied by the network's
// delay scale (0 runs every task as soon as the thread gets to it).
class EventThread {
 public:
  using Clock = std::chrono::steady_clock;

  // Receives the message of an exception that escaped a task.
  using ErrorReporter = std::function<void(const char* message)>;

  explicit EventThread(double delayScale = 1, ErrorReporter onError = {},
                       DelayTiming timing = DelayTiming::RealTime);
  ~EventThread();
  EventThread(const EventThread&) = delete;
  EventThread& operator=(const EventThread&) = delete;

  void Post(double delaySeconds, std::function<void()> task);
  // Driven timing: moves the clock on to `seconds` and returns once every task due by then has
  // run on the thread, those it posted that are due as well. Tasks run only within this call, so
  // one posted with no delay waits for the next. Must not be called from a task. Does nothing
  // with real-time delays.
  void AdvanceTo(double seconds);
  // For tasks posted from now on.
  void SetDelayScale(double scale);
  // Drops the tasks not yet run, waits for the one running and joins. Posts after it are
  // ignored. Must not be called from a task.
  void Stop();

  bool IsCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }
  DelayTiming timing() const { return timing_; }

 private:
  struct Task {
    double due;  // seconds on the thread's clock
    uint64_t order;
    std::function<void()> run;
  };
  static bool RunsLater(const Task& a, const Task& b);
  // The thread's clock: real seconds since it started, or the driven time. Under the lock.
  double Now() const;
  bool NothingDue() const;
  void Run();

  const DelayTiming timing_;
  const ErrorReporter onError_;
  const Clock::time_point epoch_ = Clock::now();
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;  // the thread has run everything that is due
  std::vector<Task> queue_;       // a heap, earliest task on top
  double delayScale_;
  double drivenTime_ = 0;
  bool advancing_ = false;
  uint64_t nextOrder_ = 0;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace kits::ads
