#pragma once

#include "platform/services/cloud_readiness.h"

#include <functional>
#include <vector>

namespace engine {

// Our readiness check. Nothing is installed on the desktop, so the answer is
// whatever the driver or a test chose with SetStatus (Available by default).
// Each request is answered on the first Pump() after it was made, with the
// status chosen at the time of the request.
class CloudReadinessService final : public CloudReadiness {
 public:
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
  void Pump() override;

  // Driver/test control: the status later requests will answer.
  void SetStatus(DependencyStatus status) { status_ = status; }
  DependencyStatus Status() const { return status_; }

 private:
  struct Request {
    std::function<void(DependencyStatus)> done;
    DependencyStatus status;
  };

  DependencyStatus status_ = DependencyStatus::Available;
  std::vector<Request> requests_;
};

}  // namespace engine
