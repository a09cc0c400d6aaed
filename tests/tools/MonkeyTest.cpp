// A short round of the monkey: every shipped level and screen gets a few seconds of random
// input through the real input path and must end with a level in play or a button to press.
// (tools/monkey runs the long rounds, under the sanitizers.)
#include <cctype>
#include <functional>

#include <gtest/gtest.h>

#include "Monkey.h"
#include "engine/input/ScriptedInput.h"

namespace {

class MonkeyRound : public ::testing::TestWithParam<monkey::Target> {};

TEST_P(MonkeyRound, RandomInputNeverLeavesThePlayerStuck) {
  const monkey::Target& t = GetParam();
  // One seed per target, fixed, so a failure replays: the script is in the message.
  uint64_t seed = std::hash<std::string>{}(t.name) % 100000;
  monkey::Outcome o = monkey::Play(t, seed, 5.0);
  EXPECT_TRUE(o.ok) << t.name << " seed " << seed << ": " << o.problem << "\ninput:\n" << o.script;
}

std::string NameOf(const ::testing::TestParamInfo<monkey::Target>& info) {
  std::string n;
  for (char c : info.param.name) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Shipped, MonkeyRound, ::testing::ValuesIn(monkey::ShippedTargets()),
                         NameOf);

TEST(MonkeyScript, RandomScriptsParseAndEndFocused) {
  for (uint64_t seed = 0; seed < 200; ++seed) {
    std::string text = monkey::RandomScript(seed, 20);
    std::string error;
    auto script = engine::ScriptedInput::Parse(text, "monkey", error);
    ASSERT_TRUE(script.has_value()) << error << "\n" << text;
    ASSERT_FALSE(script->actions().empty());
    EXPECT_EQ(script->actions().back().kind, engine::ScriptAction::Kind::Focus);
    EXPECT_TRUE(script->actions().back().flag) << "the last thing is the window coming back";
  }
}

}  // namespace
