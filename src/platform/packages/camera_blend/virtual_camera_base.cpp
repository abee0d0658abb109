/*
 * Keeps a list of enabled virtual cameras for each thread and picks the one to show. OnEnable
 * stamps a camera and adds it, and OnDisable takes it out. Live scans the whole list on each call,
 * so a changed priority counts at once.
 */
#include "platform/packages/camera_blend/virtual_camera_base.h"

#include "platform/core/game_object.h"
#include "platform/packages/camera_blend/blend_list_camera.h"

#include <algorithm>

namespace engine {

namespace {

// Cameras leave in OnDisable, which the engine also calls on destroy and
// unload, so the list never holds a dead one.
std::vector<VirtualCameraBase*>& LiveList() {
  thread_local std::vector<VirtualCameraBase*> live;
  return live;
}

std::uint64_t& NextStamp() {
  thread_local std::uint64_t stamp = 0;
  return stamp;
}

}  // namespace

// Looks only at the direct parent; a BlendListCamera further up does not count.
bool VirtualCameraBase::IsManaged() const {
  const GameObject* parent = gameObject().parent();
  return parent && parent->GetComponent<BlendListCamera>() != nullptr;
}

VirtualCameraBase* VirtualCameraBase::Live() {
  VirtualCameraBase* best = nullptr;
  for (VirtualCameraBase* c : LiveList()) {
    // A camera waiting to be destroyed can still be in the list, so it is passed over here.
    if (c->IsPendingDestroy() || c->IsManaged()) continue;
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->enabledStamp_ > best->enabledStamp_))
      best = c;
  }
  return best;
}

const std::vector<VirtualCameraBase*>& VirtualCameraBase::AllLive() { return LiveList(); }

void VirtualCameraBase::OnEnable() {
  // Stamps only rise: of two cameras with priority 10 and stamps 3 and 5, Live picks the one with
  // 5.
  enabledStamp_ = ++NextStamp();
  auto& live = LiveList();
  // A repeated enable renews the stamp but must not add a second entry.
  if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void VirtualCameraBase::OnDisable() { std::erase(LiveList(), this); }

}  // namespace engine
