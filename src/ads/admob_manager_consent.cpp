// Consent and the SDK start of AdmobManager. Adverts are requested only
// where the consent module allows it (consent given, or none needed).

#include "ads/admob_manager.h"

#include "ads/ads_controller.h"
#include "platform/services/ad_network.h"
#include "platform/services/consent_form.h"
#include "platform/services/consent_information.h"
#include "platform/services/consent_types.h"
#include "state/remote_value_text.h"

#include <string>

namespace game {

// ---- consent ----------------------------------------------------------------

void AdmobManager::ConsentStep() {
  engine::ConsentInformation* consent = ConsentInfo();
  const bool canRequest = consent && consent->CanRequestAds();
  // If requests are already allowed, the SDK starts without asking the player again. A missing
  // consent module counts as not allowed, and GatherConsent then logs the error and stops.
  if (canRequest)
    StartSdk();
  else
    GatherConsent();
  PrintStatus("Consent CanRequestAds is " + RemoteValueText::BoolText(canRequest));
}

// Starts a chain of callbacks: the information update leads to OnConsentInfoUpdated, which shows
// the form if one is required, and OnConsentFormHandled then starts the SDK if consent allows it.
// Nothing is decided yet when this method returns.
void AdmobManager::GatherConsent(AdCallback) {
  engine::ConsentInformation* consent = ConsentInfo();
  if (!consent) {
    engine::Log::Error("AdmobManager: no consent module in this engine; adverts stay off");
    return;
  }
  PrintStatus("Gathering consent.");
  engine::ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  // In test mode the consent module is told to treat the device as being in the EEA, so the
  // consent form can be tried from elsewhere. The facade's flag is read here, not the manager's
  // own _TestMode.
  if (AdsController* facade = AdsController::Instance.get(); facade && facade->TestMode) {
    engine::ConsentDebugSettings debug;
    debug.debugGeography = engine::ConsentDebugGeography::EEA;
    parameters.debugSettings = debug;
  }
  consent->RequestInfoUpdate(parameters, [self = engine::Ref<AdmobManager>(this)](const engine::ConsentError* error) {
    if (self) self->OnConsentInfoUpdated(error);
  });
}

void AdmobManager::OnConsentInfoUpdated(const engine::ConsentError* error) {
  // A failed update does not rule adverts out: consent given in an earlier session may still allow
  // requests, so that is checked before giving up. OnConsentFormHandled follows the same rule.
  if (error) {
    StartSdkIfConsentAllows();
    PrintStatus("Consent information update failed: " + error->message);
    return;
  }
  PrintStatus("Consent information updated successfully.");
  engine::ConsentForm* forms = ConsentForms();
  if (!forms) return;
  forms->LoadAndShowIfRequired([self = engine::Ref<AdmobManager>(this)](const engine::ConsentError* formError) {
    if (self) self->OnConsentFormHandled(formError);
  });
}

void AdmobManager::OnConsentFormHandled(const engine::ConsentError* error) {
  if (error) {
    StartSdkIfConsentAllows();
    PrintStatus("Consent form handling failed:  " + error->message);
    return;
  }
  PrintStatus("Consent form handled successfully.");
  // A handled form is not the same as consent: the player may have refused, or no form was
  // required. The consent module is therefore asked for the actual result.
  const bool canRequest = ConsentAllowsAdRequests();
  StartSdkIfConsentAllows();
  PrintStatus(canRequest ? "Consent obtained. Initializing ads..." : "Consent not obtained. Ads cannot be requested.");
}

// Adverts are requested only with the player's consent (or where none is
// needed): without it the SDK stays off until consent is given.
void AdmobManager::StartSdkIfConsentAllows() {
  if (ConsentAllowsAdRequests())
    StartSdk();
  else
    PrintStatus("Consent does not allow ad requests, so the ads SDK is not started");
}

void AdmobManager::OpenPrivacyOptions() {
  engine::ConsentForm* forms = ConsentForms();
  if (!forms) return;
  forms->ShowPrivacyOptionsForm([self = engine::Ref<AdmobManager>(this)](const engine::ConsentError* error) {
    if (!self) return;
    if (error)
      self->PrintStatus("Failed to show consent privacy form with error: " + error->message);
    else
      self->PrintStatus("Privacy form opened successfully.");
  });
}

void AdmobManager::ResetConsentInformation() {
  engine::ConsentInformation* consent = ConsentInfo();
  if (!consent) return;
  // Gathering follows at once so the player can be asked again. Until requests are allowed, banner
  // and app-open loads are refused by their own consent checks.
  consent->Reset();
  GatherConsent();
}

// ---- SDK start ----------------------------------------------------------------

void AdmobManager::StartSdk() {
  engine::AdNetwork* network = Network();
  if (!network) return;
  network->Initialize([self = engine::Ref<AdmobManager>(this)](const engine::AdInitializationStatus* status) {
    if (self) self->OnSdkStarted(status);
  });
  // Test mode keeps the network's current request configuration. Otherwise that configuration is
  // read, three fields are changed and it is written back, which preserves the rest. The SDK's
  // completion arrives between frames, so this is in place before OnSdkStarted requests adverts.
  if (_TestMode) return;
  engine::AdRequestConfiguration configuration = network->GetRequestConfiguration();
  configuration.tagForChildDirectedTreatment = false;
  configuration.tagForUnderAgeOfConsent = false;
  configuration.publisherFirstPartyIdEnabled = false;
  network->SetRequestConfiguration(configuration);
}

void AdmobManager::OnSdkStarted(const engine::AdInitializationStatus* status) {
  // A null status means the start failed, so it must be tested before the adapters are read. The
  // loads further down are requested in both cases.
  if (_UseMediation && status) {
    for (const auto& [name, adapter] : status->adapters) {
      if (adapter.state == engine::AdAdapterState::NotReady)
        PrintStatus("Adapter: " + name + " not ready.");
      else
        PrintStatus("Adapter: " + name + " is initialized.");
    }
  }
  PrintStatus(status ? "Ads SDK initialization complete." : "Ads SDK initialization failed.");
  // Loads asked for while consent was pending were refused: banners meant to
  // be visible and the app-open slots load now.
  for (std::size_t i = 0; i < _bannerViews.size(); ++i)
    if (_bannerShowing[i] && !_bannerViews[i]) LoadAndShow_BannerAd(static_cast<int>(i));
  // Slots that already hold an advert or are waiting for one are skipped, so a running load is not
  // doubled. LoadAppOpenAd still applies its own checks, such as low memory and an empty
  // identifier.
  for (std::size_t i = 0; i < _appOpenAd.size(); ++i)
    if (!_appOpenAd[i] && !isLoadingAppopenAd[i]) LoadAppOpenAd(static_cast<int>(i));
  StartRoutine(FirstLoad());
}

}  // namespace game
