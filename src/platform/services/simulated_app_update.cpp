/*
 * Plays a store's update flow in memory. Each request settles its result at the call and queues it
 * with its callback; Pump hands the results out in request order. A flexible update has to be
 * started before it can be completed, because starting sets downloaded_ and completing clears it.
 */
#include "platform/services/simulated_app_update.h"

#include "platform/core/log.h"
#include "platform/services/guarded_call.h"

#include <utility>

namespace engine {

void SimulatedAppUpdate::CheckForUpdate(InfoCallback done) {
  ++checkCount_;
  // The offer is copied now, so a later SetAvailableUpdate or SetCheckFails does not alter a check
  // already queued.
  pending_.push_back({!checkFails_, checkFails_ ? UpdateInfo{} : offered_, std::move(done), {}});
}

void SimulatedAppUpdate::StartUpdate(AppUpdateType type, DoneCallback done) {
  const bool allowed = type == AppUpdateType::Flexible ? offered_.flexibleAllowed : offered_.immediateAllowed;
  const bool ok = offered_.available && allowed;
  if (ok) {
    started_.push_back(type);
    if (type == AppUpdateType::Flexible) downloaded_ = true;
    Log::Debug(std::string("app update: ") + (type == AppUpdateType::Flexible ? "flexible" : "immediate") +
               " update to " + offered_.version + " started");
  } else {
    Log::Warning("app update: no update of that type is available; update not started");
  }
  pending_.push_back({ok, {}, {}, std::move(done)});
}

void SimulatedAppUpdate::CompleteUpdate(DoneCallback done) {
  const bool ok = downloaded_;
  if (ok) {
    downloaded_ = false;
    ++completedCount_;
    Log::Debug("app update: downloaded update installed");
  }
  pending_.push_back({ok, {}, {}, std::move(done)});
}

void SimulatedAppUpdate::Pump() {
  std::vector<Pending> pending;
  // Swapping first lets callbacks queue new requests without disturbing this loop; those wait for
  // the next Pump.
  pending.swap(pending_);
  for (const Pending& p : pending) {
    if (p.infoDone)
      GuardedCall("app update check", p.infoDone, p.ok, p.info);
    else
      GuardedCall("app update", p.done, p.ok);
  }
}

}  // namespace engine
