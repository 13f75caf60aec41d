/*
 * Holds callables in a mutex-guarded queue and runs them in the order they were added, on
 * whichever thread calls Update.
 */
#include "kits/ads/common/main_thread_dispatcher.h"

#include <exception>
#include <utility>

namespace kits::ads {

MainThreadDispatcher::MainThreadDispatcher(ErrorReporter onError) : onError_(std::move(onError)) {}

void MainThreadDispatcher::Enqueue(Work work) {
  if (!work) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
}

void MainThreadDispatcher::Update() {
  std::vector<Work> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping frees the lock before the work runs, so a piece of work can call Enqueue without
    // deadlocking.
    batch.swap(queue_);
  }
  for (Work& work : batch) {
    try {
      work();
    } catch (const std::exception& error) {
      if (onError_) onError_(error.what());
    }
  }
}

size_t MainThreadDispatcher::pendingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace kits::ads
