#pragma once

// What the consent module knows about the player's advert consent, and the
// update that asks for it. Completions are delivered from Pump() on the main
// thread, never from inside the call.

#include "platform/services/consent_types.h"

namespace engine {

class ConsentInformation {
 public:
  virtual ~ConsentInformation() = default;

  virtual void RequestInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback onComplete) = 0;
  virtual ConsentStatus GetConsentStatus() const = 0;
  // True when adverts may be requested: consent obtained or not required.
  virtual bool CanRequestAds() const = 0;
  virtual bool IsConsentFormAvailable() const = 0;
  virtual PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const = 0;
  // Forgets the stored consent; the next update asks again.
  virtual void Reset() = 0;
  virtual void Pump() = 0;
};

}  // namespace engine
