/*
 * Simulates a consent service on an injected clock: requests work out a due time and push a
 * closure onto queue_, and Pump hands the queue the current time to deliver them. An information
 * update has to succeed before a form can be shown, because until then the form calls answer with
 * InvalidOperation. A form runs through ShowForm and ApplyAnswer, which settle status_ as Obtained
 * or Denied and queue the caller's completion through QueueResult. formShowing_ links these steps
 * and keeps a second form from starting in between.
 */
#include "platform/services/consent_simulated_module.h"

#include "platform/core/log.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

namespace engine {

namespace {

ConsentError MakeError(ConsentErrorCode code, std::string message) {
  return {static_cast<int>(code), std::move(message)};
}

}  // namespace

ConsentSimulatedModule::ConsentSimulatedModule(std::function<double()> realtime) : realtime_(std::move(realtime)) {
  if (!realtime_) Log::Error("Simulated consent module created without a clock; its time stays at 0");
}

// A reading that is not finite is dropped and the last finite time is returned, so NaN or infinity
// never becomes a due time.
double ConsentSimulatedModule::Now() const {
  if (!realtime_) return lastNow_;
  const double t = realtime_();
  if (std::isfinite(t)) lastNow_ = t;
  return lastNow_;
}

// Unknown, Required and Denied all give false, so adverts wait for a successful update and for
// agreement where the region asks for it.
bool ConsentSimulatedModule::CanRequestAds() const {
  return status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained;
}

PrivacyOptionsRequirementStatus ConsentSimulatedModule::GetPrivacyOptionsRequirementStatus() const {
  if (!updated_) return PrivacyOptionsRequirementStatus::Unknown;
  return regionRequires_ ? PrivacyOptionsRequirementStatus::Required : PrivacyOptionsRequirementStatus::NotRequired;
}

void ConsentSimulatedModule::RequestInfoUpdate(const ConsentRequestParameters& parameters,
                                               ConsentCallback onComplete) {
  lastParameters_ = parameters;
  // The settings are copied now, so changing them during the latency affects only later requests.
  const bool fails = updateFails_;
  bool required = consentRequired_;
  // A debug geography of EEA or NotEEA wins over the region setting; Disabled leaves it as it is.
  if (parameters.debugSettings) {
    if (parameters.debugSettings->debugGeography == ConsentDebugGeography::EEA) required = true;
    if (parameters.debugSettings->debugGeography == ConsentDebugGeography::NotEEA) required = false;
  }
  // With the default latency of 0.2 and a clock at 10.0, this is due at 10.2.
  queue_.Push(Now() + latency_, [this, fails, required, onComplete = std::move(onComplete)]() {
    // A failed update changes no state, so the result of an earlier successful one stays in force.
    if (fails) {
      const ConsentError error =
          MakeError(ConsentErrorCode::Network, "Consent information could not be updated: the network is unreachable");
      if (onComplete) onComplete(&error);
      return;
    }
    updated_ = true;
    regionRequires_ = required;
    // A region without the requirement replaces even an earlier answer. Where consent is required,
    // Obtained and Denied are kept, so LoadAndShowIfRequired does not ask the player again.
    if (!required)
      status_ = ConsentStatus::NotRequired;
    else if (status_ != ConsentStatus::Obtained && status_ != ConsentStatus::Denied)
      status_ = ConsentStatus::Required;
    Log::Debug(std::string("Consent information updated: ") + ConsentStatusName(status_));
    if (onComplete) onComplete(nullptr);
  });
}

void ConsentSimulatedModule::LoadAndShowIfRequired(ConsentCallback onComplete) {
  const double now = Now();
  // This comes first because status_ is still Required while a form is pending and would otherwise
  // start a second one.
  if (formShowing_)
    return QueueResult(now, std::move(onComplete),
                       MakeError(ConsentErrorCode::InvalidOperation, "A consent form is already on screen"));
  if (status_ == ConsentStatus::Unknown)
    return QueueResult(now, std::move(onComplete),
                       MakeError(ConsentErrorCode::InvalidOperation,
                                 "Consent information is not up to date; request an information update first"));
  // Nothing to ask: this completes without an error, but still through the queue and not inside
  // the call.
  if (status_ != ConsentStatus::Required) return QueueResult(now, std::move(onComplete), std::nullopt);
  ShowForm(std::move(onComplete));
}

// Unlike LoadAndShowIfRequired, this does not look at status_, so a player who has already
// answered can change the answer.
void ConsentSimulatedModule::ShowPrivacyOptionsForm(ConsentCallback onComplete) {
  const double now = Now();
  if (formShowing_)
    return QueueResult(now, std::move(onComplete),
                       MakeError(ConsentErrorCode::InvalidOperation, "A consent form is already on screen"));
  if (GetPrivacyOptionsRequirementStatus() != PrivacyOptionsRequirementStatus::Required)
    return QueueResult(
        now, std::move(onComplete),
        MakeError(ConsentErrorCode::InvalidOperation, "Privacy options are not required for this player"));
  ShowForm(std::move(onComplete));
}

void ConsentSimulatedModule::ShowForm(ConsentCallback onComplete) {
  const double due = Now() + latency_;
  if (formFails_)
    return QueueResult(due, std::move(onComplete),
                       MakeError(ConsentErrorCode::FormUnavailable, "The consent form could not be loaded"));
  // Set before the form is due, so a second form request during the latency is refused as well.
  formShowing_ = true;
  queue_.Push(due, [this, onComplete = std::move(onComplete)]() {
    // The hook and the default answer are read when the form comes due, not when it was requested.
    if (!askPlayer_) {
      ApplyAnswer(answer_, onComplete);
      return;
    }
    // The window may copy the reply function; the shared flag makes all copies count as one reply.
    auto answered = std::make_shared<bool>(false);
    auto reply = [this, alive = std::weak_ptr<char>(alive_), answered, onComplete](ConsentAnswer answer) {
      // The module's lifetime is checked before any use of `this`, which may dangle by the time a
      // late reply arrives.
      if (alive.expired() || *answered) return;
      *answered = true;
      ApplyAnswer(answer, onComplete);
    };
    try {
      askPlayer_(reply);
    } catch (const std::exception& e) {
      Log::Error(std::string("Consent dialog failed: ") + e.what() + "; using the default answer");
      // If the hook replied before it threw, the flag is already set and this fallback does
      // nothing.
      reply(answer_);
    } catch (...) {
      Log::Error("Consent dialog failed; using the default answer");
      reply(answer_);
    }
  });
}

void ConsentSimulatedModule::ApplyAnswer(ConsentAnswer answer, ConsentCallback onComplete) {
  formShowing_ = false;
  status_ = answer == ConsentAnswer::Given ? ConsentStatus::Obtained : ConsentStatus::Denied;
  Log::Debug(std::string("Consent form answered: ") + ConsentAnswerName(answer));
  QueueResult(Now(), std::move(onComplete), std::nullopt);
}

void ConsentSimulatedModule::QueueResult(double due, ConsentCallback onComplete, std::optional<ConsentError> error) {
  if (!onComplete) return;
  // The closure owns the error, so the pointer given to the callback stays valid throughout the
  // call.
  queue_.Push(due, [onComplete = std::move(onComplete), error = std::move(error)]() {
    onComplete(error ? &*error : nullptr);
  });
}

// Only the consent state is cleared. The test settings, queued completions and a form on screen
// are left as they are.
void ConsentSimulatedModule::Reset() {
  status_ = ConsentStatus::Unknown;
  updated_ = false;
  regionRequires_ = false;
  Log::Debug("Consent information reset");
}

void ConsentSimulatedModule::Pump() { queue_.Deliver(Now()); }

bool ConsentSimulatedModule::SetAnswer(std::string_view name) {
  const std::optional<ConsentAnswer> answer = ParseConsentAnswer(name);
  if (!answer) {
    Log::Warning("Unknown consent answer; expected given or denied");
    return false;
  }
  answer_ = *answer;
  return true;
}

bool ConsentSimulatedModule::SetLatency(double seconds) {
  // The finite test is needed on its own, since NaN < 0.0 is false and would pass the range check.
  if (!std::isfinite(seconds) || seconds < 0.0) {
    Log::Warning("Consent latency must be seconds >= 0; unchanged");
    return false;
  }
  latency_ = seconds;
  return true;
}

}  // namespace engine
