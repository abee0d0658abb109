/*
 * Builds the review prompt with its dialog, presses the dialog's buttons and checks what comes
 * out: sounds, saved keys, review flows launched and store pages opened. The store service is
 * simulated, so a test can make the ticket request or the launch fail; a failure of the start-up
 * request has to be set before Build. Requests and flows finish over later frames, so the tests
 * run a few before they look at the results.
 */
#include "state/in_app_review.h"

#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/services/linux_os_services.h"
#include "platform/services/player_prefs.h"
#include "platform/services/simulated_store_review.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/sound_and_prompts_builder.h"
#include "state_test_fixture.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using engine::PlayerPrefs;

// Compared as a whole, so an opened page counts only if the link and the package id are joined
// exactly like this.
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=org.busgame.drive";

class InAppReviewTest : public StateTest {
 protected:
  // The game's review prompt, started. Service answers set before this call
  // apply to the start-up ticket request.
  InAppReview& Build() {
    auto* root = engine::GameObject::Create("Services");
    engine::DontDestroyOnLoad(root);
    scenes::AddSoundAndPrompts(*root);
    Frames(2);
    review = InAppReview::Instance;
    EXPECT_NE(review, nullptr);
    dialog = review->ui.reviewDialog.get();
    return *review;
  }

  engine::Button* DialogButton(const std::string& name) {
    engine::GameObject* o = dialog->Find("Window/" + name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<engine::Button>() : nullptr;
  }
  void Click(const std::string& name) { DialogButton(name)->onClick.Invoke(); }
  // Takes the player's whole path: open the prompt, pick a star, submit, then run frames for the
  // review flow to finish.
  void Rate(int stars) {
    review->ReviewApp();
    Click("OnStarClicked " + std::to_string(stars));
    Click("OnSubmitClicked");
    Frames(3);
  }

  std::string LastSound() const {
    // The newest one-shot is last; a dash stands for no sound so far.
    const auto& shots = review->audioManager.audioSource->oneShots();
    return shots.empty() ? std::string("-") : shots.back().clip->name();
  }
  int StorePageOpens() const {
    int n = 0;
    for (const auto& r : services->os().Requests())
      n += r.kind == engine::OsRequest::Kind::OpenUrl && r.target == kStorePage;
    return n;
  }
  engine::SimulatedStoreReview& store() { return services->storeReview(); }

  InAppReview* review = nullptr;
  engine::GameObject* dialog = nullptr;
};

TEST_F(InAppReviewTest, StartPreparesATicketAndSetsTheDialogUp) {
  Build();
  EXPECT_TRUE(review->ticketReady());
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_EQ(review->ui.Title->text, "Bus Driving Game");
  ASSERT_EQ(review->ui.stars.size(), 5u);
  EXPECT_FALSE(review->ui.submitButton->gameObject().activeSelf());
  EXPECT_FALSE(review->ui.submitButton->interactable);
}

TEST_F(InAppReviewTest, PromptShowsTheDialogWithItsSound) {
  Build();
  review->ReviewApp();
  EXPECT_TRUE(dialog->activeSelf());
  EXPECT_EQ(LastSound(), "sfx_twinkle");
  EXPECT_FALSE(review->ui.submitButton->gameObject().activeSelf()) << "hidden until a star is clicked";
}

TEST_F(InAppReviewTest, StarsFillUpToTheClickAndSoundByTheMinimum) {
  Build();
  review->ReviewApp();
  for (int n = 1; n <= 5; ++n) {
    Click("OnStarClicked " + std::to_string(n));
    EXPECT_EQ(review->ui.SelectedStars, n);
    // Child 0 of a star is its filled picture: after a click on 3, those at index 0, 1 and 2 are
    // on and the other two off.
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(review->ui.stars[static_cast<std::size_t>(i)]->GetChild(0)->activeSelf(), i < n) << n << " " << i;
    // The minimum good rating is 4, so clicks 1 to 3 play the losing sound and 4 and 5 the winning
    // one.
    EXPECT_EQ(LastSound(), n < 4 ? "sfx_lose" : "sfx_win") << n;
    EXPECT_TRUE(review->ui.submitButton->gameObject().activeSelf());
    EXPECT_TRUE(review->ui.submitButton->interactable);
  }
}

// One rating and its expected outcome. reviewAppKey is the saved ReviewApp value: 1 after a good
// rating, which also ends the prompting, and 0 otherwise.
struct SubmitCase {
  int stars;
  bool showInappReview;
  int flows;
  int storePages;
  int reviewAppKey;
};

class InAppReviewSubmitTest : public InAppReviewTest, public ::testing::WithParamInterface<SubmitCase> {};

TEST_P(InAppReviewSubmitTest, SubmittedRatingsByStarCount) {
  const SubmitCase& c = GetParam();
  Build();
  review->ShowInappReview = c.showInappReview;
  Rate(c.stars);
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_EQ(store().FlowsLaunched(), c.flows);
  EXPECT_EQ(StorePageOpens(), c.storePages);
  EXPECT_EQ(PlayerPrefs::GetInt("ReviewApp"), c.reviewAppKey);
  EXPECT_EQ(review->CanReviewAgain, c.reviewAppKey == 0);
  EXPECT_EQ(LastSound(), "ui_button_click_1");
}

// The star count names each case, and gtest needs the names to differ, so a second case with the
// same count needs another naming scheme.
INSTANTIATE_TEST_SUITE_P(Ratings, InAppReviewSubmitTest,
                         ::testing::Values(SubmitCase{3, true, 0, 0, 0},    // below the minimum: only closes
                                           SubmitCase{4, true, 1, 0, 1},    // good: the store review flow
                                           SubmitCase{5, false, 0, 1, 1}),  // good, no review service: store page
                         [](const auto& info) { return "Stars" + std::to_string(info.param.stars); });

TEST_F(InAppReviewTest, AfterAGoodRatingThePromptNeverShowsAgain) {
  Build();
  Rate(5);
  review->ReviewApp();
  EXPECT_FALSE(dialog->activeSelf());
}

TEST_F(InAppReviewTest, LaterClosesAndThePromptComesBack) {
  Build();
  review->ReviewApp();
  Click("OnLaterClicked");
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_EQ(LastSound(), "ui_button_click_1");
  review->ReviewApp();
  EXPECT_TRUE(dialog->activeSelf());
}

TEST_F(InAppReviewTest, WithoutTheStoreServiceStartOpensTheStorePage) {
  store().SetRequestFails(true);
  Build();
  EXPECT_FALSE(review->ticketReady());
  // No button is pressed: the failed start-up request alone opens the page.
  EXPECT_EQ(StorePageOpens(), 1);
}

TEST_F(InAppReviewTest, AFlowWithoutATicketOpensTheStorePageOnce) {
  store().SetRequestFails(true);
  Build();
  // The failed start-up request has already opened the page once, so only the increase is checked.
  const int before = StorePageOpens();
  review->RateAndReview_InApp();
  Frames(3);
  EXPECT_EQ(StorePageOpens(), before + 1);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no review ticket is ready"));
}

TEST_F(InAppReviewTest, AFailedLaunchOpensTheStorePage) {
  Build();
  // Start-up went well, so a ticket exists and only the launch itself fails.
  store().SetLaunchFails(true);
  review->RateAndReview_InApp();
  Frames(2);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Error launching review flow, opening store page."));
  EXPECT_EQ(StorePageOpens(), 1);
  EXPECT_FALSE(review->ticketReady()) << "each ticket is used once";
}

TEST_F(InAppReviewTest, ATicketIsUsedOnceAndANewOneIsAskedForNextTime) {
  Build();
  review->RateAndReview_InApp();
  Frames(2);
  review->RateAndReview_InApp();
  Frames(3);
  EXPECT_EQ(store().FlowsLaunched(), 2);
  // The first flow uses the start-up ticket and the second call asks for its own; a request made
  // ahead after each flow would bring this to 3.
  EXPECT_EQ(store().RequestCount(), 2);
  EXPECT_EQ(StorePageOpens(), 0);
}

TEST_F(InAppReviewTest, OnlyAWellFormedStorePageIsOpened) {
  Build();
  // The first two pair an unacceptable link with a valid package id, the third a valid link with
  // an id that contains spaces and a semicolon, so both parts have to be checked.
  for (auto [link, package] : {std::pair{"javascript:alert(1)//", "org.busgame.drive"},
                               std::pair{"http://play.example.com/?id=", "org.busgame.drive"},
                               std::pair{"https://play.google.com/store/apps/details?id=", "x y;rm -rf"}}) {
    review->storePageLink = link;
    review->packageIdentifier = package;
    review->OpenStorePage();
  }
  EXPECT_TRUE(services->os().Requests().empty());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "not opening it"));
}

TEST_F(InAppReviewTest, MissingDialogPartsAreReported) {
  // Added bare, without the builder, so its dialog fields stay unassigned.
  engine::GameObject::Create("Bare review")->AddComponent<InAppReview>();
  Frames(2);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "Review UI elements are not properly assigned."));
  InAppReview::Instance->ReviewApp();  // no dialog: nothing to show, nothing breaks
}

}  // namespace
}  // namespace game::test
