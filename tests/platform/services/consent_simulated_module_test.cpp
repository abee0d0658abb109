/*
 * Exercises the consent flow on a simulated clock: an update decides whether consent is required,
 * and a form then turns the player's answer into the final status. Operations finish through
 * callbacks run from Pump, so the fixture moves its frame counter and pumps until the result
 * arrives. Without a window hook the form takes the answer set beforehand; with one it stays open
 * until the hook's reply is called. The tests also cover failures, late replies, resetting and
 * changing the answer afterwards.
 */
#include "platform/services/consent_simulated_module.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace engine::testing {
namespace {

class ConsentSimulatedModuleTest : public ::testing::Test {
 protected:
  double Now() const { return frame / 60.0; }

  void Advance(double seconds) {
    const long frames = std::lround(seconds * 60.0);
    for (long i = 0; i < frames; ++i) {
      ++frame;
      consent.Pump();
    }
  }

  // Runs a consent operation to its end; the error code, or 0 on success.
  std::optional<int> Run(const std::function<void(ConsentCallback)>& start, double seconds = 1.0) {
    std::optional<int> result;
    start([&result](const ConsentError* error) { result = error ? error->code : 0; });
    Advance(seconds);
    return result;
  }

  std::optional<int> Update(std::optional<ConsentDebugGeography> geography = std::nullopt) {
    ConsentRequestParameters parameters;
    // Without a geography the debug settings stay unset, and the value given to SetConsentRequired
    // decides.
    if (geography) parameters.debugSettings = ConsentDebugSettings{*geography, {}};
    return Run([&](ConsentCallback cb) { consent.RequestInfoUpdate(parameters, std::move(cb)); });
  }

  std::optional<int> ShowIfRequired() {
    return Run([&](ConsentCallback cb) { consent.LoadAndShowIfRequired(std::move(cb)); });
  }

  long frame = 0;
  // Its clock reads frame, which is declared first and so is initialised before the module.
  ConsentSimulatedModule consent{[this] { return Now(); }};
};

// The first three fields are the inputs of one flow; the last two are what must hold once the form
// step is over.
struct FlowCase {
  bool regionRequires;
  std::optional<ConsentDebugGeography> geography;
  ConsentAnswer answer;
  ConsentStatus status;
  bool canRequestAds;
};

TEST_F(ConsentSimulatedModuleTest, UpdateThenFormEndsInTheExpectedConsent) {
  // In the last two rows the debug geography overrules the region: EEA asks although the region
  // does not require it, and NotEEA skips the form, so the Denied answer is not used.
  const FlowCase cases[] = {
      {false, std::nullopt, ConsentAnswer::Given, ConsentStatus::NotRequired, true},
      {true, std::nullopt, ConsentAnswer::Given, ConsentStatus::Obtained, true},
      {true, std::nullopt, ConsentAnswer::Denied, ConsentStatus::Denied, false},
      {false, ConsentDebugGeography::EEA, ConsentAnswer::Given, ConsentStatus::Obtained, true},
      {true, ConsentDebugGeography::NotEEA, ConsentAnswer::Denied, ConsentStatus::NotRequired, true},
  };
  for (const FlowCase& c : cases) {
    SCOPED_TRACE(ConsentStatusName(c.status));
    // All rows share one module, so the consent left by the previous row has to be cleared first.
    consent.Reset();
    consent.SetConsentRequired(c.regionRequires);
    consent.SetAnswer(c.answer);
    EXPECT_FALSE(consent.CanRequestAds());
    EXPECT_EQ(Update(c.geography), 0);
    // A form is expected exactly when the row does not end in NotRequired. Until it is answered
    // the status is Required, whatever the final answer will be.
    const bool formShown = c.status != ConsentStatus::NotRequired;
    EXPECT_EQ(consent.IsConsentFormAvailable(), formShown);
    EXPECT_EQ(consent.GetConsentStatus(), formShown ? ConsentStatus::Required : ConsentStatus::NotRequired);
    // Completes with success even when there is no form to show.
    EXPECT_EQ(ShowIfRequired(), 0);
    EXPECT_EQ(consent.GetConsentStatus(), c.status);
    EXPECT_EQ(consent.CanRequestAds(), c.canRequestAds);
  }
}

TEST_F(ConsentSimulatedModuleTest, FailuresCompleteWithAnErrorAndKeepTheStatus) {
  EXPECT_EQ(ShowIfRequired(), static_cast<int>(ConsentErrorCode::InvalidOperation));  // no update yet

  consent.SetUpdateFails(true);
  EXPECT_EQ(Update(), static_cast<int>(ConsentErrorCode::Network));
  EXPECT_EQ(consent.GetConsentStatus(), ConsentStatus::Unknown);
  EXPECT_FALSE(consent.CanRequestAds());

  consent.SetUpdateFails(false);
  consent.SetConsentRequired(true);
  consent.SetFormFails(true);
  EXPECT_EQ(Update(), 0);
  EXPECT_EQ(ShowIfRequired(), static_cast<int>(ConsentErrorCode::FormUnavailable));
  // A form that fails to show is not taken as an answer, so consent remains Required instead of
  // becoming Denied.
  EXPECT_EQ(consent.GetConsentStatus(), ConsentStatus::Required);
  EXPECT_FALSE(consent.IsFormShowing());
}

TEST_F(ConsentSimulatedModuleTest, CompletionsArriveOnlyInPumpAfterTheLatency) {
  bool done = false;
  consent.RequestInfoUpdate({}, [&](const ConsentError*) { done = true; });
  EXPECT_FALSE(done);
  // Moves the clock by one second without pumping, to show that time alone completes nothing.
  frame += 60;
  EXPECT_FALSE(done);
  consent.Pump();
  EXPECT_TRUE(done);
}

TEST_F(ConsentSimulatedModuleTest, TheWindowHookAsksThePlayerAndTheFormWaitsForTheReply) {
  consent.SetConsentRequired(true);
  std::function<void(ConsentAnswer)> reply;
  int asked = 0;
  // Stores the reply instead of calling it, which leaves the form open for as long as the test
  // wants.
  consent.SetAskPlayer([&](std::function<void(ConsentAnswer)> r) {
    ++asked;
    reply = std::move(r);
  });
  ASSERT_EQ(Update(), 0);
  std::optional<int> result;
  consent.LoadAndShowIfRequired([&](const ConsentError* e) { result = e ? e->code : 0; });
  // Five times what Run allows by default, so a form that answered itself would be noticed.
  Advance(5.0);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(consent.IsFormShowing());
  EXPECT_FALSE(result);
  EXPECT_EQ(ShowIfRequired(), static_cast<int>(ConsentErrorCode::InvalidOperation));  // one form at a time

  reply(ConsentAnswer::Denied);
  reply(ConsentAnswer::Given);  // a second answer is ignored
  // The reply only records the answer; the callback still waits for the next pump, one frame
  // later.
  EXPECT_FALSE(result);
  Advance(1.0 / 60.0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(consent.GetConsentStatus(), ConsentStatus::Denied);
  EXPECT_FALSE(consent.IsFormShowing());
}

TEST(ConsentSimulatedModuleLifetime, AReplyAfterTheModuleIsGoneIsIgnored) {
  double now = 0.0;
  std::function<void(ConsentAnswer)> reply;
  {
    // The inner scope destroys the module while the form is open, yet the reply function lives on
    // outside it. Calling it afterwards must neither touch the destroyed module nor run the
    // completion callback.
    ConsentSimulatedModule consent([&now] { return now; });
    consent.SetConsentRequired(true);
    consent.SetAskPlayer([&](std::function<void(ConsentAnswer)> r) { reply = std::move(r); });
    // A null callback is accepted when the caller does not need the result.
    consent.RequestInfoUpdate({}, nullptr);
    now = 1.0;
    consent.Pump();
    consent.LoadAndShowIfRequired([](const ConsentError*) { FAIL() << "completed after the module was gone"; });
    now = 2.0;
    consent.Pump();
    // Makes sure the form really asked; calling an empty std::function would throw and hide what
    // is being tested.
    ASSERT_TRUE(reply);
  }
  reply(ConsentAnswer::Given);
}

TEST_F(ConsentSimulatedModuleTest, ResetForgetsConsentSoTheNextUpdateAsksAgain) {
  consent.SetConsentRequired(true);
  ASSERT_EQ(Update(), 0);
  ASSERT_EQ(ShowIfRequired(), 0);
  ASSERT_EQ(consent.GetConsentStatus(), ConsentStatus::Obtained);
  ASSERT_EQ(Update(), 0);
  EXPECT_EQ(consent.GetConsentStatus(), ConsentStatus::Obtained);  // an answer is remembered

  consent.Reset();
  EXPECT_EQ(consent.GetConsentStatus(), ConsentStatus::Unknown);
  EXPECT_FALSE(consent.CanRequestAds());
  EXPECT_EQ(consent.GetPrivacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Unknown);
  ASSERT_EQ(Update(), 0);
  EXPECT_EQ(consent.GetConsentStatus(), ConsentStatus::Required);
}

TEST_F(ConsentSimulatedModuleTest, PrivacyOptionsFormChangesTheAnswerWhereItIsRequired) {
  auto showOptions = [&] { return Run([&](ConsentCallback cb) { consent.ShowPrivacyOptionsForm(std::move(cb)); }); };
  // Consent is not required here, so the options form is refused with an error rather than quietly
  // succeeding.
  ASSERT_EQ(Update(), 0);
  EXPECT_EQ(consent.GetPrivacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::NotRequired);
  EXPECT_EQ(showOptions(), static_cast<int>(ConsentErrorCode::InvalidOperation));

  consent.SetConsentRequired(true);
  ASSERT_EQ(Update(), 0);
  ASSERT_EQ(ShowIfRequired(), 0);
  EXPECT_EQ(consent.GetPrivacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Required);
  // Consent was given through the first form, so a Denied status afterwards can only come from the
  // options form.
  consent.SetAnswer(ConsentAnswer::Denied);
  EXPECT_EQ(showOptions(), 0);
  EXPECT_EQ(consent.GetConsentStatus(), ConsentStatus::Denied);
  // The text overload reports an unknown word by returning false, and a negative latency is
  // refused the same way.
  EXPECT_FALSE(consent.SetAnswer("maybe"));
  EXPECT_TRUE(consent.SetAnswer("given"));
  EXPECT_FALSE(consent.SetLatency(-0.1));
}

}  // namespace
}  // namespace engine::testing
