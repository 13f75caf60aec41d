#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every handle to it; the object clears it when it dies.
struct Anchor {
  Object* object;
};
}  // namespace detail

// Thrown when code reaches through an empty or expired handle.
class MissingReference : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Base of everything a handle can name: scene objects, components and assets.
class Object {
 public:
  static constexpr const char* kTypeName = "Object";

  Object() : anchor_(std::make_shared<detail::Anchor>(detail::Anchor{this})) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { anchor_->object = nullptr; }

  const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

 private:
  std::shared_ptr<detail::Anchor> anchor_;
};

// A weak handle: reads as empty once its object is destroyed (or its scene unloaded).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : anchor_(object ? object->anchor() : nullptr) {}
  Ref(T& object) : anchor_(object.anchor()) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : anchor_(other.anchor()) {}

  T* get() const { return anchor_ && anchor_->object ? static_cast<T*>(anchor_->object) : nullptr; }
  T& operator*() const { return Checked(); }
  T* operator->() const { return &Checked(); }
  explicit operator bool() const { return get() != nullptr; }

  // Handles to the same object compare equal; every empty handle equals nullptr.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return get() == other.get();
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  // A handle of a derived type, empty when the object is not one.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

 private:
  template <class>
  friend class Ref;

  T& Checked() const {
    T* p = get();
    if (!p)
      throw MissingReference("the object behind this handle has been destroyed or was never set");
    return *p;
  }

  std::shared_ptr<detail::Anchor> anchor_;
};

}  // namespace engine
