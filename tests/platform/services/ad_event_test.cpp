/*
 * Checks that one Invoke carries on to later listeners when a listener removes another or throws.
 */
#include "platform/services/ad_event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

TEST(AdEventTest, ListenersRemovedOrThrowingMidCallDoNotStopTheOthers) {
  AdEvent<int> event;
  std::vector<std::string> calls;
  // Declared first because the listener below captures it by reference; its real value arrives
  // before Invoke.
  AdEventToken second = 0;
  event.Add([&](int v) {
    calls.push_back("first:" + std::to_string(v));
    event.Remove(second);  // removed before its turn: skipped
  });
  second = event.Add([&](int) { calls.push_back("second"); });
  event.Add([](int) { throw std::runtime_error("broken listener"); });
  event.Add([&](int) { calls.push_back("last"); });
  EXPECT_EQ(event.Add(nullptr), 0u);

  event.Invoke(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"first:7", "last"}));
  // Four were added and one removed; the null listener never counted, and throwing does not
  // unregister.
  EXPECT_EQ(event.ListenerCount(), 3u);
  event.RemoveAllListeners();
  event.Invoke(8);
  EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
}  // namespace engine::testing
