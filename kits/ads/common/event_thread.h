#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kits::ads {

// The thread an ad network delivers its events on: tasks run at their due time, earliest first,
// and in the order they were posted when due together. Delays are real time, multiplied by the
// network's delay scale (0 runs every task as soon as the thread gets to it).
class EventThread {
 public:
  using Clock = std::chrono::steady_clock;

  // Receives the message of an exception that escaped a task.
  using ErrorReporter = std::function<void(const char* message)>;

  explicit EventThread(double delayScale = 1, ErrorReporter onError = {});
  ~EventThread();
  EventThread(const EventThread&) = delete;
  EventThread& operator=(const EventThread&) = delete;

  void Post(double delaySeconds, std::function<void()> task);
  // Drops the tasks not yet run, waits for the one running and joins. Posts after it are
  // ignored. Must not be called from a task.
  void Stop();

  bool IsCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  struct Task {
    Clock::time_point due;
    uint64_t order;
    std::function<void()> run;
  };
  static bool RunsLater(const Task& a, const Task& b);
  void Run();

  const double delayScale_;
  const ErrorReporter onError_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Task> queue_;  // a heap, earliest task on top
  uint64_t nextOrder_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace kits::ads
