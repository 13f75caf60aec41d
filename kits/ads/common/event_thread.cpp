#include "kits/ads/common/event_thread.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace kits::ads {
namespace {

// A task due at the very time the clock reads runs, whatever the rounding of the sums that
// led there (sixty frames of 1/60 s make one second).
constexpr double kSameTime = 1e-9;

}  // namespace

EventThread::EventThread(double delayScale, ErrorReporter onError, DelayTiming timing)
    : timing_(timing),
      onError_(std::move(onError)),
      delayScale_(std::max(0.0, delayScale)),
      thread_([this] { Run(); }) {}

EventThread::~EventThread() {
  Stop();
}

bool EventThread::RunsLater(const Task& a, const Task& b) {
  return a.due != b.due ? a.due > b.due : a.order > b.order;
}

double EventThread::Now() const {
  if (timing_ == DelayTiming::Driven) return drivenTime_;
  return std::chrono::duration<double>(Clock::now() - epoch_).count();
}

bool EventThread::NothingDue() const {
  return queue_.empty() || queue_.front().due > Now() + kSameTime;
}

void EventThread::Post(double delaySeconds, std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    const double due = Now() + std::max(0.0, delaySeconds) * delayScale_;
    queue_.push_back({due, nextOrder_++, std::move(task)});
    std::push_heap(queue_.begin(), queue_.end(), RunsLater);
  }
  wake_.notify_one();
}

void EventThread::AdvanceTo(double seconds) {
  if (timing_ != DelayTiming::Driven) return;
  std::unique_lock lock(mutex_);
  drivenTime_ = std::max(drivenTime_, seconds);
  // With nothing due by then the thread would run nothing: it is left asleep (a wake-up and its
  // hand-back cost more than most frames of a fixed-time run).
  if (!running_ && NothingDue()) return;
  advancing_ = true;
  wake_.notify_one();
  idle_.wait(lock, [this] { return stopping_ || (!running_ && NothingDue()); });
  advancing_ = false;
}

void EventThread::SetDelayScale(double scale) {
  std::lock_guard lock(mutex_);
  delayScale_ = std::max(0.0, scale);
}

void EventThread::Stop() {
  std::vector<Task> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(queue_);
  }
  wake_.notify_one();
  idle_.notify_all();
  if (thread_.joinable()) thread_.join();
  // The dropped tasks are freed here, outside the lock: what they hold may post again.
}

void EventThread::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // A driven clock runs tasks only while it is moved on, never between two moves (a task
    // posted during a frame waits for the next one).
    const bool mayRun = timing_ == DelayTiming::RealTime || advancing_;
    if (!mayRun || NothingDue()) {
      idle_.notify_all();
      if (queue_.empty() || timing_ == DelayTiming::Driven) {
        wake_.wait(lock);
      } else {
        const auto due = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(queue_.front().due));
        wake_.wait_until(lock, epoch_ + due);
      }
      continue;
    }
    std::pop_heap(queue_.begin(), queue_.end(), RunsLater);
    Task task = std::move(queue_.back());
    queue_.pop_back();
    running_ = true;
    lock.unlock();
    try {
      task.run();
    } catch (const std::exception& error) {
      if (onError_) onError_(error.what());
    }
    task.run = nullptr;  // what the task holds is released before the lock is taken again
    lock.lock();
    running_ = false;
  }
  idle_.notify_all();
}

}  // namespace kits::ads
