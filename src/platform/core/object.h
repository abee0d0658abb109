#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared between an object and every handle to it; `alive` drops to false the
// moment the object is really destroyed (at the end of the frame of Destroy).
struct ObjectHandle {
  Object* object = nullptr;
  bool alive = true;
};

// Base of everything that lives in a scene and can be destroyed.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;

  std::uint64_t GetInstanceID() const { return instanceId_; }
  bool IsAlive() const { return handle_->alive; }
  // True once Destroy was called, before the end of the frame takes it away.
  bool IsPendingDestroy() const { return pendingDestroy_; }
  const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }

 private:
  friend class Engine;
  friend class GameObject;
  std::shared_ptr<ObjectHandle> handle_;
  std::uint64_t instanceId_;
  bool pendingDestroy_ = false;
};

// A weak handle: reads as null once its object is destroyed, so anything that
// can outlive its target (persistent services, callbacks) never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle_(object ? object->Handle() : nullptr), ptr_(object) {}
  template <class U>
  Ref(const Ref<U>& other) : handle_(other.RawHandle()), ptr_(other.Unsafe()) {}

  T* get() const { return (handle_ && handle_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

  const std::shared_ptr<ObjectHandle>& RawHandle() const { return handle_; }
  T* Unsafe() const { return ptr_; }

 private:
  std::shared_ptr<ObjectHandle> handle_;
  T* ptr_ = nullptr;
};

}  // namespace engine
