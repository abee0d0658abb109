/*
 * Checks the order in which reachability is decided: a set override first, then an answer cached
 * for one second, then the system probe. A hand-set clock and a counting probe show when the
 * system was really asked.
 */
#include "platform/services/linux_network_reachability.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class LinuxNetworkReachabilityTest : public ::testing::Test {
 protected:
  double now = 0.0;
  int probes = 0;
  bool systemUp = true;
  // Both callbacks use the members above, which are therefore declared and initialised first.
  LinuxNetworkReachability reachability{[this] { return now; }, [this] {
                                          ++probes;
                                          return systemUp;
                                        }};
};

TEST_F(LinuxNetworkReachabilityTest, OverrideWinsOverTheSystemUntilCleared) {
  reachability.SetOverride(false);
  EXPECT_EQ(reachability.GetReachability(), Reachability::NotReachable);
  reachability.SetOverride(true);
  systemUp = false;
  EXPECT_EQ(reachability.GetReachability(), Reachability::ReachableViaLocalAreaNetwork);
  // An override answers without touching the probe.
  EXPECT_EQ(probes, 0);

  reachability.SetOverride(std::nullopt);
  EXPECT_FALSE(reachability.IsReachable());
}

TEST_F(LinuxNetworkReachabilityTest, SystemIsAskedAtMostOncePerSecondOfTheClock) {
  EXPECT_TRUE(reachability.IsReachable());
  systemUp = false;
  now = 0.5;
  EXPECT_TRUE(reachability.IsReachable());  // still the cached answer
  EXPECT_EQ(probes, 1);

  // The cached answer dates from 0.0, so exactly one second later it has expired.
  now = 1.0;
  EXPECT_FALSE(reachability.IsReachable());
  EXPECT_EQ(probes, 2);

  // 0.2 - 1.0 is -0.8, which a plain "less than a second" test would take for a fresh answer.
  now = 0.2;  // a clock that restarted asks again
  systemUp = true;
  EXPECT_TRUE(reachability.IsReachable());
  EXPECT_EQ(probes, 3);
}

TEST(LinuxNetworkReachabilitySystemTest, AsksTheRealInterfacesWithoutAProbe) {
  LinuxNetworkReachability reachability([] { return 0.0; });
  // Compares with the live state of the machine, so it holds with or without a network.
  EXPECT_EQ(reachability.IsReachable(), LinuxNetworkReachability::SystemHasNetwork());
}

}  // namespace
}  // namespace engine
