#include "platform/services/cloud_readiness_service.h"

#include "platform/services/guarded_call.h"

#include <utility>

namespace engine {

void CloudReadinessService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  requests_.push_back(Request{std::move(done), status_});
}

void CloudReadinessService::Pump() {
  // Requests made by a callback below wait for the next Pump.
  std::vector<Request> due;
  due.swap(requests_);
  for (Request& request : due) GuardedCall("Cloud readiness", request.done, request.status);
}

}  // namespace engine
