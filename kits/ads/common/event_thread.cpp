#include "kits/ads/common/event_thread.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace kits::ads {

EventThread::EventThread(double delayScale, ErrorReporter onError)
    : delayScale_(std::max(0.0, delayScale)),
      onError_(std::move(onError)),
      thread_([this] { Run(); }) {}

EventThread::~EventThread() {
  Stop();
}

bool EventThread::RunsLater(const Task& a, const Task& b) {
  return a.due != b.due ? a.due > b.due : a.order > b.order;
}

void EventThread::Post(double delaySeconds, std::function<void()> task) {
  const auto delay = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(std::max(0.0, delaySeconds) * delayScale_));
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    queue_.push_back({Clock::now() + delay, nextOrder_++, std::move(task)});
    std::push_heap(queue_.begin(), queue_.end(), RunsLater);
  }
  wake_.notify_one();
}

void EventThread::Stop() {
  std::vector<Task> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(queue_);
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  // The dropped tasks are freed here, outside the lock: what they hold may post again.
}

void EventThread::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (queue_.empty()) {
      wake_.wait(lock);
      continue;
    }
    const Clock::time_point due = queue_.front().due;
    if (Clock::now() < due) {
      wake_.wait_until(lock, due);
      continue;
    }
    std::pop_heap(queue_.begin(), queue_.end(), RunsLater);
    Task task = std::move(queue_.back());
    queue_.pop_back();
    lock.unlock();
    try {
      task.run();
    } catch (const std::exception& error) {
      if (onError_) onError_(error.what());
    }
    task.run = nullptr;  // what the task holds is released before the lock is taken again
    lock.lock();
  }
}

}  // namespace kits::ads
