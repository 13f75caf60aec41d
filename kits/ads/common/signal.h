#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace kits::ads {

// An ad event: any number of handlers, added from any thread and all kept until the ad object
// goes; the network calls them in the order they were added, on its own thread.
template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(handler));
  }
  Signal& operator+=(Handler handler) {
    Add(std::move(handler));
    return *this;
  }
  size_t size() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }

  // Network side. Handlers added while it runs wait for the next event.
  void Invoke(Args... args) const {
    std::vector<Handler> handlers;
    {
      std::lock_guard lock(mutex_);
      handlers = handlers_;
    }
    for (const Handler& handler : handlers)
      if (handler) handler(args...);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Handler> handlers_;
};

}  // namespace kits::ads
