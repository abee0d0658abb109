#pragma once

#include "platform/services/app_update.h"

#include <vector>

namespace engine {

// An update service without a store. It answers "no update available" unless
// an update is set. A started flexible update counts as downloaded at once;
// an immediate one, and completing a flexible one, is logged and recorded
// (the game keeps running).
//
// Driver and test controls: SetAvailableUpdate, SetCheckFails; CheckCount,
// StartedUpdates and CompletedCount tell what ran.
class SimulatedAppUpdate final : public AppUpdate {
 public:
  void CheckForUpdate(InfoCallback done) override;
  void StartUpdate(AppUpdateType type, DoneCallback done) override;
  void CompleteUpdate(DoneCallback done) override;
  void Pump() override;

  void SetAvailableUpdate(const UpdateInfo& info) { offered_ = info; }
  void SetCheckFails(bool fails) { checkFails_ = fails; }
  const UpdateInfo& AvailableUpdate() const { return offered_; }
  bool CheckFails() const { return checkFails_; }

  int CheckCount() const { return checkCount_; }
  const std::vector<AppUpdateType>& StartedUpdates() const { return started_; }
  int CompletedCount() const { return completedCount_; }

 private:
  struct Pending {
    bool ok;
    UpdateInfo info;
    InfoCallback infoDone;
    DoneCallback done;
  };

  std::vector<Pending> pending_;
  std::vector<AppUpdateType> started_;
  UpdateInfo offered_;
  int checkCount_ = 0;
  int completedCount_ = 0;
  bool checkFails_ = false;
  bool downloaded_ = false;
};

}  // namespace engine
