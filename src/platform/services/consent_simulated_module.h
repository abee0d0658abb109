#pragma once

// Our consent module: a simulation of a consent service and its forms.
// An information update completes after `latency` seconds of the injected
// real-time clock and decides from the region setting (or the debug
// geography of the request) whether a form is required. The form's answer
// comes from the answer setting headless, or from the player through the
// window's ask hook. Consent is kept for the run only.
//
// Main thread only; completions are delivered from Pump().

#include "platform/services/ad_event_queue.h"
#include "platform/services/consent_form.h"
#include "platform/services/consent_information.h"
#include "platform/services/consent_types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

class ConsentSimulatedModule final : public ConsentInformation, public ConsentForm {
 public:
  // Set by a window to show the form to the player: call `reply` once, at once or on a later
  // frame. Replies after the module is gone, or a second reply, are ignored.
  using AskPlayer = std::function<void(std::function<void(ConsentAnswer answer)> reply)>;

  explicit ConsentSimulatedModule(std::function<double()> realtime);
  ConsentSimulatedModule(const ConsentSimulatedModule&) = delete;
  ConsentSimulatedModule& operator=(const ConsentSimulatedModule&) = delete;

  // ConsentInformation.
  void RequestInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback onComplete) override;
  ConsentStatus GetConsentStatus() const override { return status_; }
  bool CanRequestAds() const override;
  bool IsConsentFormAvailable() const override { return updated_ && regionRequires_; }
  PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const override;
  void Reset() override;
  void Pump() override;

  // ConsentForm.
  void LoadAndShowIfRequired(ConsentCallback onComplete) override;
  void ShowPrivacyOptionsForm(ConsentCallback onComplete) override;

  // Driver and test controls; they apply to requests from now on.
  void SetConsentRequired(bool required) { consentRequired_ = required; }  // the player's region needs a form
  void SetAnswer(ConsentAnswer answer) { answer_ = answer; }               // what the viewer answers headless
  bool SetAnswer(std::string_view name);                                  // "given" or "denied"
  void SetUpdateFails(bool fails) { updateFails_ = fails; }
  void SetFormFails(bool fails) { formFails_ = fails; }
  bool SetLatency(double seconds);
  void SetAskPlayer(AskPlayer askPlayer) { askPlayer_ = std::move(askPlayer); }

  bool IsFormShowing() const { return formShowing_; }
  const ConsentRequestParameters& LastRequestParameters() const { return lastParameters_; }

 private:
  void QueueResult(double due, ConsentCallback onComplete, std::optional<ConsentError> error);
  void ShowForm(ConsentCallback onComplete);
  void ApplyAnswer(ConsentAnswer answer, ConsentCallback onComplete);
  double Now() const;

  std::function<double()> realtime_;
  mutable double lastNow_ = 0.0;
  AdEventQueue queue_;
  AskPlayer askPlayer_;
  ConsentRequestParameters lastParameters_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  ConsentAnswer answer_ = ConsentAnswer::Given;
  double latency_ = 0.2;
  bool consentRequired_ = false;
  bool updateFails_ = false;
  bool formFails_ = false;
  bool updated_ = false;
  bool regionRequires_ = false;
  bool formShowing_ = false;
  // Replies handed to the window hold this weakly; it expires with the module.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace engine
