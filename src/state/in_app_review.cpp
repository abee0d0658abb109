/*
 * Takes a rating request from a ticket fetched ahead of time to a launched store flow. Start asks
 * for a ticket early because the answer comes through a callback; ReviewFlow later uses it up, or
 * requests a new one and waits frame by frame. ReviewApp chooses between the star dialog, the
 * store flow and the store page, and a good enough rating submitted in the dialog leads to one of
 * the last two. The callback and the coroutine meet in the shared request, the stored ticket and
 * its ready flag.
 */
#include "state/in_app_review.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/audio_source.h"
#include "platform/services/linux_os_services.h"
#include "platform/services/platform_services.h"
#include "platform/services/player_prefs.h"
#include "platform/services/simulated_store_review.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "state/app_settings.h"

#include <memory>
#include <optional>

namespace game {

InAppReview* InAppReview::Instance = nullptr;

void InAppReview::AudioManager::Play(const std::shared_ptr<engine::AudioClip>& clip) const {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void InAppReview::Awake() {
  // The first instance keeps the pointer and a later one destroys its own object. Start and
  // OnDestroy compare again, so a rejected duplicate neither requests a ticket nor clears the
  // survivor's pointer.
  if (Instance && Instance != this) {
    engine::Destroy(&gameObject());
    return;
  }
  Instance = this;
}

void InAppReview::Start() {
  if (Instance != this) return;
  RequestTicket(true);
  SetUpDialog();
}

void InAppReview::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void InAppReview::SetUpDialog() {
  // Returns before any listener is attached, so the dialog is never half wired. On this path it is
  // not hidden either and stays as the scene left it.
  if (!ui.reviewDialog || !ui.submitButton || ui.stars.empty() || !ui.laterButton) {
    engine::Log::Error("Review UI elements are not properly assigned.");
    return;
  }
  ShowDialog(false);
  if (AutoFetchTitle && ui.Title) ui.Title->text = productName;
  for (std::size_t i = 0; i < ui.stars.size(); ++i) {
    engine::Button* star = ui.stars[i] ? ui.stars[i]->GetComponent<engine::Button>() : nullptr;
    if (!star) continue;
    // Captured by value, so each button keeps its own number: index 0 reports 1, index 4 reports
    // 5. A skipped entry does not shift the numbers of the others.
    const int count = static_cast<int>(i) + 1;
    star->onClick.AddBound(this, [this, count] { OnStarClicked(count); });
  }
  ui.submitButton->onClick.Add(this, &InAppReview::OnSubmitClicked);
  ui.laterButton->onClick.Add(this, &InAppReview::OnLaterClicked);
  // Submitting needs a star click first; OnStarClicked reverses this line and the next.
  ui.submitButton->interactable = false;
  ui.submitButton->gameObject().SetActive(false);
}

void InAppReview::ShowDialog(bool show) {
  if (ui.reviewDialog) ui.reviewDialog->SetActive(show);
}

void InAppReview::ReviewApp() {
  if (engine::PlayerPrefs::GetInt("ReviewApp") == 1) return;
  if (ShowFakeReviewDialogue) {
    if (!ui.reviewDialog) engine::Log::Warning("InAppReview::ReviewApp: there is no review dialog to show");
    ShowDialog(true);
    audioManager.Play(audioManager.openDialogClip);
  } else if (ShowInappReview) {
    RateAndReview_InApp();
  } else {
    OpenStorePage();
  }
}

// The flow waits across frames, so callers such as OnSubmitClicked continue without knowing its
// outcome.
void InAppReview::RateAndReview_InApp() { StartRoutine(ReviewFlow()); }

void InAppReview::OpenStorePage() {
  // Only our own store link with a well-formed package identifier is handed
  // to the system; anything else stays closed.
  if (!AppSettings::IsStoreLink(storePageLink) || !AppSettings::IsPackageIdentifier(packageIdentifier)) {
    engine::Log::Warning("InAppReview: the store page link or package identifier is not usable; not opening it");
    return;
  }
  engine::PlatformServices* services = engine::PlatformServices::Get();
  if (!services || !services->os().OpenURL(storePageLink + packageIdentifier))
    engine::Log::Warning("InAppReview: the store page could not be opened");
}

void InAppReview::OnStarClicked(int count) {
  ui.SelectedStars = count;
  // Goes over all stars, so a lower choice also empties the higher ones: a count of 3 fills
  // indexes 0, 1 and 2 and clears the rest.
  for (std::size_t i = 0; i < ui.stars.size(); ++i) {
    engine::GameObject* star = ui.stars[i].get();
    if (engine::GameObject* filled = star ? star->GetChild(0) : nullptr) filled->SetActive(static_cast<int>(i) < count);
  }
  audioManager.Play(count < MinimumAllowedStarsLimit ? audioManager.sadClip : audioManager.happyClip);
  if (ui.submitButton) {
    ui.submitButton->gameObject().SetActive(true);
    ui.submitButton->interactable = true;
  }
}

void InAppReview::OnLaterClicked() {
  audioManager.Play(audioManager.clickClip);
  ShowDialog(false);
}

void InAppReview::OnSubmitClicked() {
  audioManager.Play(audioManager.clickClip);
  // A rating below the limit only closes the dialog. Nothing is saved, so ReviewApp can ask again.
  if (ui.SelectedStars >= MinimumAllowedStarsLimit) {
    CanReviewAgain = false;
    if (ShowInappReview)
      RateAndReview_InApp();
    else
      OpenStorePage();
    engine::PlayerPrefs::SetInt("ReviewApp", 1);
  }
  ShowDialog(false);
}

void InAppReview::RequestTicket(bool storePageOnFailure) {
  // At most one request is in flight, and a second caller joins it. The flags combine with AND:
  // Start's true joined by ReviewFlow's false becomes false, and a later true cannot turn it back.
  if (request_ && !request_->done) {
    // Whoever waits on the request in flight now decides about the store page.
    request_->storePageOnFailure = request_->storePageOnFailure && storePageOnFailure;
    return;
  }
  if (!reviewManager_)
    if (engine::PlatformServices* services = engine::PlatformServices::Get()) reviewManager_ = &services->storeReview();
  if (!reviewManager_) {
    engine::Log::Warning("InAppReview: there is no store review service");
    if (storePageOnFailure && ForceReview) OpenStorePage();
    return;
  }
  // Owned jointly by this object, the callback and a waiting ReviewFlow. It is stored before the
  // service is called, so an answer given inside that call still leaves a finished request for
  // ReviewFlow to find.
  auto request = std::make_shared<TicketRequest>();
  request->storePageOnFailure = storePageOnFailure;
  request_ = request;
  reviewManager_->RequestReviewFlow(
      [self = engine::Ref<InAppReview>(this), request](bool ok, engine::ReviewTicket ticket) {
        request->done = true;
        request->ok = ok;
        request->ticket = ticket;
        if (self) self->OnTicketAnswer(*request);
      });
}

void InAppReview::OnTicketAnswer(const TicketRequest& request) {
  if (request.ok) {
    ticket_ = request.ticket;
    ticketReady_ = true;
    return;
  }
  engine::Log::Warning("InAppReview: the store review could not be prepared");
  // The flag is read when the answer arrives, so a flow that joined after the request was sent
  // still counts.
  if (request.storePageOnFailure && ForceReview) OpenStorePage();
}

engine::Routine InAppReview::ReviewFlow() {
  if (!ticketReady_) {
    // This flow opens the store page itself when no ticket comes, so the
    // request must not open it a second time.
    RequestTicket(false);
    // The local copy keeps this flow on its own request even if request_ is replaced meanwhile. It
    // is null when no request was ever made; the wait is then skipped and the check below opens
    // the store page.
    const std::shared_ptr<TicketRequest> request = request_;
    while (request && !request->done) co_await engine::NextFrame();
  }
  if (!ticketReady_ || !reviewManager_) {
    engine::Log::Warning("InAppReview: no review ticket is ready; opening the store page instead");
    OpenStorePage();
    co_return;
  }
  // Each ticket launches one flow.
  const engine::ReviewTicket ticket = ticket_;
  // Cleared before the launch, so another flow started during the wait below has to get its own
  // ticket.
  ticket_ = {};
  ticketReady_ = false;
  // Empty means no answer yet, otherwise it holds the result. The callback shares ownership, so it
  // can still write after this coroutine is gone.
  const auto launched = std::make_shared<std::optional<bool>>();
  reviewManager_->LaunchReviewFlow(ticket, [launched](bool ok) { *launched = ok; });
  while (!launched->has_value()) co_await engine::NextFrame();
  if (!launched->value()) {
    engine::Log::Warning("Error launching review flow, opening store page.");
    OpenStorePage();
  }
}

}  // namespace game
