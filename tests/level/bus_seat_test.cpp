#include "level_test_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace game::test {
namespace {

class BusSeatTest : public LevelTest {};

// Every passenger reaches the door in the same frame: seats are drawn among
// all but the last, never shared, and a full bus leaves the rest standing
// without holding up the stop.
TEST_F(BusSeatTest, SeatsAreNeverSharedAndTheLastSeatIsNeverUsed) {
  struct Case {
    int seats, passengers;
  };
  const Case cases[] = {{6, 4}, {5, 4}, {2, 1}, {3, 4}, {1, 1}, {0, 2}};
  for (const Case& c : cases) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(std::to_string(c.seats) + " seats, " + std::to_string(c.passengers) + " passengers, seed " +
                   std::to_string(seed));
      TearDown();
      SetUp();
      LevelSetup run;
      run.seats = c.seats;
      run.passengers = c.passengers;
      BuildLevel(run);
      Frames(1);
      engine->random.Seed(seed);
      for (TPassenger* p : Passengers()) busManager->AssignSeatToPasenger(p);
      Frames(1);

      const int drawable = std::max(c.seats - 1, 0);
      const int expected = std::min(c.passengers, drawable);
      EXPECT_EQ(busManager->seatedPassengers, expected);
      std::set<const engine::GameObject*> used;
      int standing = 0;
      for (TPassenger* p : Passengers()) {
        const engine::GameObject* seat = p->gameObject().parent();
        if (!seat) {
          ++standing;
          EXPECT_FALSE(p->pathFollower->enabled());  // stays where it stopped
          continue;
        }
        EXPECT_TRUE(used.insert(seat).second) << "shared seat " << seat->name;
        EXPECT_NE(seat, busManager->seats.back().seat.get());
        EXPECT_EQ(p->p_Animator->currentStateName(), "Sitting 1");
        EXPECT_NEAR(glm::distance(p->transform().localPosition, glm::vec3(-0.42f, -1.09f, 0.58f)), 0.f, 1e-5f);
      }
      EXPECT_EQ(standing, c.passengers - expected);
      EXPECT_EQ(Logged(engine::LogLevel::Error, "has no free seat"), standing > 0);
      if (c.seats > 0) {
        EXPECT_FALSE(busManager->seats.back().assigned);
      }
      // The stop goes on: the close-door button shows once all who can sit are seated.
      if (standing > 0 || expected == c.passengers - 1) {
        EXPECT_TRUE(hud->doorCloseBtn->gameObject().activeSelf());
      }
    }
  }
}

TEST_F(BusSeatTest, PassengersArrivingOneByOneFillDistinctSeats) {
  LevelSetup run;
  run.seats = 4;
  run.passengers = 3;
  BuildLevel(run);
  Frames(1);
  for (TPassenger* p : Passengers()) {
    busManager->AssignSeatToPasenger(p);
    Frames(2);
  }
  EXPECT_EQ(busManager->seatedPassengers, 3);
  std::set<const engine::GameObject*> used;
  for (TPassenger* p : Passengers()) used.insert(p->gameObject().parent());
  EXPECT_EQ(used.size(), 3u);
  EXPECT_EQ(used.count(busManager->seats.back().seat.get()), 0u);
}

}  // namespace
}  // namespace game::test
