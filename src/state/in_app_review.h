#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/services/store_review.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// Asks the player to rate the game: by default through the game's own star
// dialog, which hands a good rating on to the store review service (or the
// store page). Once a good rating is submitted ("ReviewApp" = 1) it never
// asks again. Every failure of the store review service falls back to the
// store page.
class InAppReview : public engine::Component {
 public:
  struct ReviewDialogUI {
    engine::Ref<engine::GameObject> reviewDialog;
    engine::Ref<engine::Button> submitButton;
    engine::Ref<engine::Button> laterButton;
    engine::Ref<engine::Text> Title;
    // Star buttons; each has its filled-star image as its first child.
    std::vector<engine::Ref<engine::GameObject>> stars;
    int SelectedStars = 0;
  };

  // The dialog's sounds, played once over the source when source and clip exist.
  struct AudioManager {
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> sadClip;
    std::shared_ptr<engine::AudioClip> happyClip;
    std::shared_ptr<engine::AudioClip> clickClip;
    std::shared_ptr<engine::AudioClip> openDialogClip;
    void Play(const std::shared_ptr<engine::AudioClip>& clip) const;
  };

  const char* KindName() const override { return "InAppReview"; }

  static InAppReview* Instance;

  bool ShowFakeReviewDialogue = true;
  bool ShowInappReview = true;
  bool ForceReview = true;
  int MinimumAllowedStarsLimit = 4;
  bool AutoFetchTitle = true;
  std::string IOS_AppStoreId;
  bool CanReviewAgain = true;
  ReviewDialogUI ui;
  AudioManager audioManager;

  // The app's identity, from the game's settings: the title of the dialog
  // and the store page (link followed by the package identifier).
  std::string productName;
  std::string storePageLink;
  std::string packageIdentifier;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ReviewApp();
  void RateAndReview_InApp();
  void OpenStorePage();

  void OnStarClicked(int count);
  void OnSubmitClicked();
  void OnLaterClicked();

  bool ticketReady() const { return ticketReady_; }

 private:
  struct TicketRequest {
    bool done = false;
    bool ok = false;
    engine::ReviewTicket ticket;
    bool storePageOnFailure = false;
  };

  void SetUpDialog();
  void ShowDialog(bool show);
  // Asks the service for a ticket unless a request is already on its way.
  void RequestTicket(bool storePageOnFailure);
  void OnTicketAnswer(const TicketRequest& request);
  engine::Routine ReviewFlow();

  engine::StoreReview* reviewManager_ = nullptr;
  std::shared_ptr<TicketRequest> request_;
  engine::ReviewTicket ticket_;
  bool ticketReady_ = false;
};

}  // namespace game
