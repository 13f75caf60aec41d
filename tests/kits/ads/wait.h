#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"

namespace kitstest {

// Runs engine frames until `done` holds, for at most two seconds of real time.
inline bool FramesUntil(engine::Engine& engine, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    engine.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Waits, without running frames, until `done` holds, for at most two seconds.
inline bool RealTimeUntil(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// What the handlers saw, in order; written from the network thread, read from the test.
class Calls {
 public:
  void Add(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  std::vector<std::string> Get() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  bool Has(const std::string& call) const {
    std::lock_guard lock(mutex_);
    for (const auto& c : calls_)
      if (c == call) return true;
    return false;
  }
  size_t size() const {
    std::lock_guard lock(mutex_);
    return calls_.size();
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
};

}  // namespace kitstest
