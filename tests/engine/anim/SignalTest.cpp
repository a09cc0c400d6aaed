// Signals fire their listeners in connection order; listeners may connect, disconnect and
// fire again while a call runs, and a listener bound to a lifetime goes with it.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Signal.h"

using engine::Signal;

TEST(Signal, ChangesDuringACallApplyToTheNextCall) {
  Signal<int> s;
  std::vector<std::string> log;
  int b = 0;
  int late = 0;
  s.Connect([&](int v) {
    log.push_back("a" + std::to_string(v));
    if (v == 1) {
      s.Disconnect(b);  // a later listener: not called in this round
      late = s.Connect([&](int w) { log.push_back("late" + std::to_string(w)); });
    }
  });
  b = s.Connect([&](int v) { log.push_back("b" + std::to_string(v)); });
  s(1);
  s(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "late2"}));
  s.Disconnect(late);
  log.clear();
  s(3);
  EXPECT_EQ(log, (std::vector<std::string>{"a3"}));
}

TEST(Signal, NestedCallsAndSelfDisconnect) {
  Signal<int> s;
  std::vector<int> seen;
  int self = 0;
  self = s.Connect([&](int v) {
    seen.push_back(v);
    if (v == 1) s(2);  // fires again from inside
    if (v == 2) s.Disconnect(self);
  });
  s.Connect([&](int v) { seen.push_back(10 + v); });
  s(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 12, 11}));
  seen.clear();
  s(5);
  EXPECT_EQ(seen, (std::vector<int>{15}));
}

TEST(Signal, BoundListenerGoesWithItsLifetime) {
  Signal<> s;
  int calls = 0;
  auto life = std::make_shared<int>(0);
  s.Connect([&] { ++calls; }, life);
  s();
  life.reset();
  s();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(s.empty());
}
