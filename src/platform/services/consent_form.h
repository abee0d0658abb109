#pragma once

// The consent forms: the first-time form when the player's region needs one,
// and the privacy options form the player can open later.

#include "platform/services/consent_types.h"

namespace engine {

class ConsentForm {
 public:
  virtual ~ConsentForm() = default;

  // Shows the form only when consent is required and not yet answered; completes at once otherwise.
  virtual void LoadAndShowIfRequired(ConsentCallback onComplete) = 0;
  virtual void ShowPrivacyOptionsForm(ConsentCallback onComplete) = 0;
};

}  // namespace engine
