#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class RoutineRunner;

// What a suspended routine waits for. Every wait lasts at least until the next frame.
struct Wait {
  enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Until };
  Kind kind = Kind::NextFrame;
  double seconds = 0;           // for the timed kinds: how long, from the moment of the wait
  std::function<bool()> ready;  // for Until: resume on the first frame this holds
};

// A timed routine, written as a C++20 coroutine:
//   Routine Blink() { co_await WaitForSeconds(1); ... }
// Start it with a component's StartCoroutine; it then runs on the main thread until it returns,
// or until its owner's scene object is deactivated or destroyed.
class Routine {
 public:
  struct promise_type {
    RoutineRunner* runner = nullptr;
    Wait wait;
    double waitFrom = 0;      // clock reading when the wait began
    long long waitFrame = 0;  // frame in which the wait began
    std::shared_ptr<bool> finished = std::make_shared<bool>(false);
    std::exception_ptr error;
    const void* owner = nullptr;  // the component whose routine this is

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      *finished = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to whoever runs it.
  Handle Release() { return std::exchange(handle_, nullptr); }

  // Awaiting a routine inside another runs it for the same owner and resumes the caller once it
  // has ended.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle caller);
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Awaitables. Waits begin in the current frame and end on the first frame at or after the time.
struct WaitForSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// The next frame (the routine equivalent of yielding nothing).
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes on the first later frame on which the condition holds. Tweens, asynchronous loads and
// web requests are awaited through this.
struct WaitUntil {
  std::function<bool()> ready;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
