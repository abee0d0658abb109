/*
 * Gives each object a shared handle that can outlive it, and an id from a per-thread counter.
 */
#include "platform/core/object.h"

namespace engine {

namespace {
std::uint64_t NextInstanceId() {
  thread_local std::uint64_t next = 1;
  return next++;
}
}  // namespace

Object::Object() : handle_(std::make_shared<ObjectHandle>()), instanceId_(NextInstanceId()) {
  handle_->object = this;
}

Object::~Object() {
  handle_->alive = false;
  handle_->object = nullptr;
}

}  // namespace engine
