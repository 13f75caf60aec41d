#pragma once

#include <memory>
#include <string>

#include "kits/ads/vantor/vantor_types.h"

namespace kits::ads::vantor {

// Base of the listener interfaces. The network calls a listener only while it lives: a
// destroyed listener is skipped, so no call ever reaches freed memory.
class Listener {
 public:
  Listener() = default;
  Listener(const Listener&) {}
  Listener& operator=(const Listener&) { return *this; }
  virtual ~Listener() = default;

  std::weak_ptr<const void> lifetime() const { return lifetime_; }

 private:
  std::shared_ptr<const char> lifetime_ = std::make_shared<const char>('\0');
};

// A listener as the network keeps it: calls reach it only while it lives. Main thread only.
template <class L>
class ListenerRef {
 public:
  ListenerRef() = default;
  explicit ListenerRef(L& listener) : lifetime_(listener.lifetime()), listener_(&listener) {}

  template <class F>
  void Call(F&& call) const {
    if (listener_ && !lifetime_.expired()) call(*listener_);
  }

 private:
  std::weak_ptr<const void> lifetime_;
  L* listener_ = nullptr;
};

class InitializationListener : public Listener {
 public:
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class LoadListener : public Listener {
 public:
  virtual void OnLoadComplete(const std::string& placementId) = 0;
  virtual void OnLoadFailed(const std::string& placementId, LoadError error,
                            const std::string& message) = 0;
};

class ShowListener : public Listener {
 public:
  virtual void OnShowFailed(const std::string& placementId, ShowError error,
                            const std::string& message) = 0;
  virtual void OnShowStart(const std::string& placementId) = 0;
  virtual void OnShowClick(const std::string& placementId) = 0;
  virtual void OnShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

}  // namespace kits::ads::vantor
