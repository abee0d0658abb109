/*
 * Counts particles after known numbers of 0.1 s frames to check emission, lifetime, stopping and
 * how calls spread to child systems. At 10 particles a second each frame adds one, so expected
 * counts can be read straight from the frame numbers. The fixture leaves the parent inactive, and
 * each test activates it once its own settings are in place.
 */
#include "platform/media/particle_system.h"

#include "media_test_support.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using media_test::Frames;

// Rain: 10 drops a second living 1 s, built inactive as scenes keep it.
class ParticleSystemTest : public ::testing::Test {
 protected:
  // The object is switched off before the system is added, so nothing plays until rate and
  // lifetime are set. The child does not start by itself, so when it plays, a call on the parent
  // has reached it.
  ParticleSystemTest() {
    rainObject = GameObject::Create("rain_low");
    rainObject->SetActive(false);
    rain = rainObject->AddComponent<ParticleSystem>();
    rain->emission.rateOverTime = 10.f;
    rain->main.startLifetime = 1.f;
    splash = GameObject::Create("splash", rainObject)->AddComponent<ParticleSystem>();
    splash->main.playOnAwake = false;
  }
  Engine e;
  GameObject* rainObject = nullptr;
  ParticleSystem* rain = nullptr;
  ParticleSystem* splash = nullptr;
};

TEST_F(ParticleSystemTest, ActivationPlaysAndTheCountFollowsRateAndLifetime) {
  EXPECT_FALSE(rain->isPlaying());
  rainObject->SetActive(true);
  EXPECT_TRUE(rain->isPlaying());
  EXPECT_TRUE(rain->isEmitting());
  EXPECT_FALSE(splash->isPlaying()) << "no playOnAwake";
  Frames(e, 5);
  EXPECT_EQ(rain->particleCount(), 5);
  // After 1 s births and deaths balance, so the count stays at ten however long it runs.
  Frames(e, 20);
  EXPECT_EQ(rain->particleCount(), 10) << "steady state: rate x lifetime";

  Time::SetTimeScale(0.f);
  Frames(e, 20);
  EXPECT_EQ(rain->particleCount(), 10) << "particles run on game time";
  Time::SetTimeScale(1.f);

  rain->main.maxParticles = 3;
  // Removes the ten particles already alive, so the count that follows is built up entirely under
  // the new limit.
  rain->Clear();
  Frames(e, 10);
  EXPECT_EQ(rain->particleCount(), 3);

  rainObject->SetActive(false);
  EXPECT_FALSE(rain->isPlaying());
  EXPECT_EQ(rain->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopLetsParticlesDieAndClearRemovesThem) {
  rainObject->SetActive(true);
  Frames(e, 10);
  rain->Stop();
  EXPECT_FALSE(rain->isPlaying());
  EXPECT_FALSE(rain->isEmitting());
  // Stop ends playing at once, yet the system stays alive until its last particle dies. Five
  // frames later half of the ten have reached 1 s; six more outlast the youngest.
  EXPECT_TRUE(rain->IsAlive());
  Frames(e, 5);
  EXPECT_EQ(rain->particleCount(), 5);
  Frames(e, 6);
  EXPECT_FALSE(rain->IsAlive());

  rain->Play();
  Frames(e, 4);
  rain->Pause();
  // Ten frames are a whole lifetime, so four particles remain only because a pause halts ageing as
  // well as emission.
  Frames(e, 10);
  EXPECT_TRUE(rain->isPaused());
  EXPECT_EQ(rain->particleCount(), 4);
  rain->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(rain->particleCount(), 0);
  EXPECT_TRUE(rain->isStopped());
}

TEST_F(ParticleSystemTest, OneShotSystemStopsAfterItsDurationAndLastParticle) {
  rain->main.loop = false;
  rain->main.duration = 0.5f;
  rainObject->SetActive(true);
  Frames(e, 5);
  EXPECT_FALSE(rain->isEmitting());
  EXPECT_TRUE(rain->isPlaying());
  EXPECT_EQ(rain->particleCount(), 5);
  // The last particle is born at about 0.5 s and lives 1 s; 5 + 11 frames make 1.6 s, just past
  // its end. Until then the system still counts as playing, though it no longer emits.
  Frames(e, 11);
  EXPECT_FALSE(rain->isPlaying());
  EXPECT_EQ(rain->particleCount(), 0);
}

TEST_F(ParticleSystemTest, CallsReachChildSystemsUnlessToldOtherwise) {
  rainObject->SetActive(true);
  rain->Stop();
  rain->Play(false);
  EXPECT_TRUE(rain->isPlaying());
  EXPECT_FALSE(splash->isPlaying());
  // The parent is already playing here, and the call still goes on to the child.
  rain->Play();
  EXPECT_TRUE(splash->isPlaying());
  rain->Pause();
  EXPECT_TRUE(splash->isPaused());
  rain->Stop();
  EXPECT_TRUE(splash->isStopped());
}

}  // namespace
}  // namespace engine
