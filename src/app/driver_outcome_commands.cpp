// The driver's controls over what the platform services answer: the cloud
// readiness check, the store review service and the in-app update check.
// Like `ads` and `remote`, each sets the answers of later requests and
// answers what the service has done so far.

#include "app/driver.h"

#include "platform/services/cloud_readiness_service.h"
#include "platform/services/platform_services.h"
#include "platform/services/simulated_app_update.h"
#include "platform/services/simulated_store_review.h"

#include <initializer_list>
#include <optional>
#include <string>

namespace app {

using Json = nlohmann::json;

namespace {

// Both the lookup of a wanted status and the list in the refusal message walk this array, so a
// status missing from it could still be answered but not set by name.
constexpr engine::DependencyStatus kStatuses[] = {
    engine::DependencyStatus::Available,           engine::DependencyStatus::UnavailableDisabled,
    engine::DependencyStatus::UnavailableInvalid,  engine::DependencyStatus::UnavailableMissing,
    engine::DependencyStatus::UnavailablePermission, engine::DependencyStatus::UnavailableUpdateRequired,
    engine::DependencyStatus::UnavailableUpdating, engine::DependencyStatus::UnavailableOther,
};

// Checks every bool field given before any is applied.
void CheckBools(const Json& c, std::initializer_list<const char*> names) {
  // The value read is dropped; the call is made for BoolField's own refusal. With two fields given
  // and the second one bad, the command stops before a setter has run for the first.
  for (const char* name : names)
    if (c.contains(name)) Driver::BoolField(c, name);
}

// Whatever is not Flexible reads as "immediate", so a third update type would need its own case
// here.
const char* UpdateTypeName(engine::AppUpdateType type) {
  return type == engine::AppUpdateType::Flexible ? "flexible" : "immediate";
}

}  // namespace

void RegisterOutcomeCommands(Driver& driver) {
  // Without `status` the command changes nothing and just answers the current one.
  driver.Register("cloud_readiness", {"status"}, [](const Json& c) {
    engine::CloudReadinessService& cloud = Driver::Services("cloud_readiness").cloudReadiness();
    if (c.contains("status")) {
      const std::string wanted = Driver::StringField(c, "status");
      std::optional<engine::DependencyStatus> status;
      std::string names;
      // The loop goes on after a match because `names` is gathered in the same pass and the
      // refusal needs the full list.
      for (engine::DependencyStatus s : kStatuses) {
        if (wanted == engine::DependencyStatusName(s)) status = s;
        names += std::string(names.empty() ? "" : ", ") + engine::DependencyStatusName(s);
      }
      // Driver::Fail does not return, which is what makes the dereference of `status` below valid.
      // An unknown name leaves the service's status as it was.
      if (!status) Driver::Fail("cloud_readiness: status must be one of " + names, DriverErrorCode::OutOfRange);
      cloud.SetStatus(*status);
    }
    return Json{{"status", engine::DependencyStatusName(cloud.Status())}};
  });

  driver.Register("store_review", {"request_fails", "launch_fails"}, [](const Json& c) {
    engine::SimulatedStoreReview& review = Driver::Services("store_review").storeReview();
    // Both fields are checked before either setter runs, so a refused command changes neither
    // answer.
    CheckBools(c, {"request_fails", "launch_fails"});
    if (c.contains("request_fails")) review.SetRequestFails(Driver::BoolField(c, "request_fails"));
    if (c.contains("launch_fails")) review.SetLaunchFails(Driver::BoolField(c, "launch_fails"));
    // Read back from the service after the setters, so a command without fields is a plain query
    // and one with fields shows their effect.
    return Json{{"request_fails", review.RequestFails()},
                {"launch_fails", review.LaunchFails()},
                {"requests", review.RequestCount()},
                {"flows_launched", review.FlowsLaunched()}};
  });

  // An offered update is given whole: `available` with its `version` and the
  // update types allowed; `available: false` withdraws it.
  driver.Register("app_update", {"check_fails", "available", "version", "flexible", "immediate"}, [](const Json& c) {
    engine::SimulatedAppUpdate& update = Driver::Services("app_update").appUpdate();
    CheckBools(c, {"check_fails", "available"});
    const bool offers = c.contains("available");
    // Without `available` these three would be dropped unnoticed, since the block that reads them
    // is skipped; the command is refused instead.
    if (!offers && (c.contains("version") || c.contains("flexible") || c.contains("immediate")))
      Driver::Fail("app_update: version, flexible and immediate describe an offered update; give available too",
                   DriverErrorCode::MissingField);
    // The offer is built whole in a local and stays empty when `available` is not given, so a
    // command that sets only `check_fails` leaves the current offer alone.
    std::optional<engine::UpdateInfo> offered;
    if (offers) {
      engine::UpdateInfo info;
      info.available = Driver::BoolField(c, "available");
      // A withdrawal reads no details, so `info` keeps UpdateInfo's defaults for the rest.
      if (info.available) {
        info.version = c.contains("version") ? Driver::StringField(c, "version") : std::string("1.0.1");
        // The default stands in for a missing version only; one given as "" is refused here, as is
        // one of 33 characters.
        if (info.version.empty() || info.version.size() > 32)
          Driver::Fail("app_update: version must be 1 to 32 characters", DriverErrorCode::OutOfRange);
        // Both types default to allowed: `available: true` alone offers 1.0.1 with both, adding
        // `flexible: false` leaves immediate only, and setting both to false is refused below.
        info.flexibleAllowed = Driver::BoolField(c, "flexible", true);
        info.immediateAllowed = Driver::BoolField(c, "immediate", true);
        if (!info.flexibleAllowed && !info.immediateAllowed)
          Driver::Fail("app_update: an offered update allows flexible or immediate or both", DriverErrorCode::OutOfRange);
      }
      offered = info;
    }
    // The service is first changed here, after the last check, so a refused command leaves both
    // the check result and the offer untouched.
    if (c.contains("check_fails")) update.SetCheckFails(Driver::BoolField(c, "check_fails"));
    if (offered) update.SetAvailableUpdate(*offered);
    Json started = Json::array();
    for (engine::AppUpdateType type : update.StartedUpdates()) started.push_back(UpdateTypeName(type));
    // Taken after SetAvailableUpdate, so the answer describes the offer this command has just made
    // or withdrawn.
    const engine::UpdateInfo& info = update.AvailableUpdate();
    return Json{{"check_fails", update.CheckFails()},
                {"available", info.available},
                {"version", info.version},
                {"flexible", info.flexibleAllowed},
                {"immediate", info.immediateAllowed},
                {"checks", update.CheckCount()},
                {"started", started},
                {"completed", update.CompletedCount()}};
  });
}

}  // namespace app
