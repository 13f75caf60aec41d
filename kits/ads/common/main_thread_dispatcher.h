#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace kits::ads {

// Work handed over from a network thread to the main thread: Enqueue from any thread; Update,
// called once per frame on the main thread, runs what was queued before it began. Work queued
// while Update runs waits for the next frame.
class MainThreadDispatcher {
 public:
  using Work = std::function<void()>;
  // Receives the message of an exception that escaped a piece of work; the rest still runs.
  using ErrorReporter = std::function<void(const char* message)>;

  explicit MainThreadDispatcher(ErrorReporter onError = {});

  void Enqueue(Work work);
  void Update();
  size_t pendingCount() const;

 private:
  const ErrorReporter onError_;
  mutable std::mutex mutex_;
  std::vector<Work> queue_;
};

}  // namespace kits::ads
