/*
 * Checks how a signal keeps, calls and drops its listeners, whether they are added as an owner
 * with a method, as a plain lambda, or as a lambda bound to an owner. The listeners add distinct
 * amounts to a counter, so one sum tells which of them ran.
 */
#include "platform/core/engine.h"
#include "platform/core/signal.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Listener : Component {
  int calls = 0;
  void OnEvent() { ++calls; }
  void Other() { calls += 100; }
};

TEST(SignalTest, AddRemoveByOwnerAndMethod) {
  Engine e;
  auto* l = GameObject::Create("L")->AddComponent<Listener>();
  Signal<> s;
  s.Add(l, &Listener::OnEvent);
  s.Add(l, &Listener::Other);
  s.Invoke();
  // 1 from OnEvent plus 100 from Other; with Other removed, the next call adds just 1.
  EXPECT_EQ(l->calls, 101);
  s.Remove(l, &Listener::Other);
  s.Invoke();
  EXPECT_EQ(l->calls, 102);
}

TEST(SignalTest, TokensAndRemoveAll) {
  Signal<int> s;
  int sum = 0;
  SignalToken a = s.Add([&](int v) { sum += v; });
  s.Add([&](int v) { sum += 10 * v; });
  s.Invoke(1);
  EXPECT_EQ(sum, 11);
  s.Remove(a);
  s.Invoke(1);
  EXPECT_EQ(sum, 21);
  s.RemoveAllListeners();
  s.Invoke(1);
  EXPECT_EQ(sum, 21);
}

TEST(SignalTest, DestroyedOwnersAreSkippedAndDropped) {
  Engine e;
  auto* go = GameObject::Create("L");
  auto* l = go->AddComponent<Listener>();
  Signal<> s;
  s.Add(l, &Listener::OnEvent);
  int bound = 0;
  s.AddBound(l, [&] { ++bound; });
  e.DestroyImmediate(go);
  s.Invoke();  // must not touch the freed listener
  EXPECT_EQ(bound, 0);
  EXPECT_EQ(s.ListenerCount(), 0u);
}

TEST(SignalTest, ListenerRemovedByAnEarlierListenerDoesNotRun) {
  Signal<> s;
  int second = 0;
  SignalToken t2 = 0;
  // t2 is captured by reference, so the lambda sees the token assigned on the next line, not the 0
  // it starts with.
  s.Add([&] { s.Remove(t2); });
  t2 = s.Add([&] { ++second; });
  s.Invoke();
  EXPECT_EQ(second, 0);
}

}  // namespace
