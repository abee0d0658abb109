#pragma once

// A public field whose owner is told when it is written, so the owner can keep
// what it derives from it (a world pose, a cached box) until it really changes.
//
// ObservedValue<T> is a T (a glm vector or quaternion): reads, arithmetic and
// glm functions take it as the value itself. Writing the whole value (=, +=,
// -=, *=, /=) with a different value calls the owner's change function. Writing one coordinate
// (`field.x = 1`) is NOT seen: assign the whole value instead.
// ObservedFlag is the same for a bool.
//
// A field belongs to its owner: it cannot be copied as a field (copy it into a
// plain value: `glm::vec3 p = t.localPosition;`).

#include <utility>

namespace engine {

template <class T, class Owner, void (Owner::*Changed)()>
class ObservedValue : public T {
 public:
  ObservedValue(Owner& owner, const T& value) : T(value), owner_(&owner) {}
  ObservedValue(const ObservedValue&) = delete;

  ObservedValue& operator=(const ObservedValue& other) { return Set(other.value()); }
  ObservedValue& operator=(const T& value) { return Set(value); }
  template <class U>
  ObservedValue& operator+=(const U& delta) { return Set(value() + delta); }
  template <class U>
  ObservedValue& operator-=(const U& delta) { return Set(value() - delta); }
  template <class U>
  ObservedValue& operator*=(const U& factor) { return Set(value() * factor); }
  template <class U>
  ObservedValue& operator/=(const U& divisor) { return Set(value() / divisor); }

  const T& value() const { return *this; }

 private:
  ObservedValue& Set(const T& value) {
    if (value == this->value()) return *this;
    T::operator=(value);
    (owner_->*Changed)();
    return *this;
  }
  Owner* owner_;
};

template <class Owner, void (Owner::*Changed)()>
class ObservedFlag {
 public:
  ObservedFlag(Owner& owner, bool value) : value_(value), owner_(&owner) {}
  ObservedFlag(const ObservedFlag&) = delete;

  ObservedFlag& operator=(const ObservedFlag& other) { return *this = other.value_; }
  ObservedFlag& operator=(bool value) {
    if (value == value_) return *this;
    value_ = value;
    (owner_->*Changed)();
    return *this;
  }
  operator bool() const { return value_; }

 private:
  bool value_;
  Owner* owner_;
};

}  // namespace engine
