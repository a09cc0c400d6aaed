// The review and consent prompts and the installed-package check: answers on the next frame,
// the consent answer kept for the next run, headless answers, and package names checked.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/ConsentPrompt.h"
#include "engine/platform/PackageRegistry.h"
#include "engine/platform/ReviewPrompt.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SqliteDatabase.h"
#include "support/TestSupport.h"

TEST(ReviewPrompt, RequestAnswersNextFrameAndTheDialogTakesAnAnswer) {
  engine::World world;
  engine::ReviewPrompt review;
  std::optional<bool> ok;
  // The callback only stores its result. ok stays empty when Request returns and is filled by the
  // PollInput call, so the answer comes through the frame loop.
  review.Request([&](bool r) { ok = r; });
  EXPECT_FALSE(ok);
  review.PollInput(world);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(*ok);
  review.Launch();
  review.Launch();  // one dialog at a time
  EXPECT_TRUE(review.visible());
  EXPECT_EQ(review.timesShown(), 1);
  // A rating above the range is still taken: 9 closes the dialog and is recorded as 5.
  review.Rate(9);
  EXPECT_FALSE(review.visible());
  EXPECT_EQ(review.answers(), std::vector<int>{5});
}

TEST(ReviewPrompt, HeadlessDismissesOnTheNextFrame) {
  engine::World world;
  engine::ReviewPrompt review(true);
  review.Launch();
  review.PollInput(world);  // the frame it appeared in
  EXPECT_TRUE(review.visible());
  review.PollInput(world);
  EXPECT_FALSE(review.visible());
  // A dismissal without a rating is recorded as 0.
  EXPECT_EQ(review.answers(), std::vector<int>{0});
}

TEST(ConsentPrompt, AskedOncePerInstallation) {
  testing_support::TempDir dir;
  std::string error;
  auto db = engine::SqliteDatabase::Open(dir.path() / "s.db", &error);
  engine::SettingsStore settings(*db);
  engine::World world;
  int went = 0;
  {
    // The inner scope destroys this prompt while db and settings stay open, so the second prompt
    // can know the answer only from the settings.
    engine::ConsentPrompt consent(&settings, false);
    consent.AskThen([&] { ++went; });
    // Both callbacks wait on the same question: went stays 0 through the first poll, and one
    // answer releases both, making it 2.
    consent.AskThen([&] { ++went; });
    EXPECT_TRUE(consent.asking());
    consent.PollInput(world);
    EXPECT_EQ(went, 0);  // waits for the player
    consent.Answer(true);
    consent.PollInput(world);
    EXPECT_EQ(went, 2);
  }
  engine::ConsentPrompt again(&settings, false);
  EXPECT_EQ(again.answer(), true);
  // With the answer already stored no question is shown, yet the callback still runs, taking went
  // from 2 to 3.
  again.AskThen([&] { ++went; });
  EXPECT_FALSE(again.asking());
  again.PollInput(world);
  EXPECT_EQ(went, 3);
}

TEST(ConsentPrompt, HeadlessAnswersNotAllowed) {
  engine::World world;
  // No settings store is given here, so the headless answer has to come without one.
  engine::ConsentPrompt consent(nullptr, true);
  bool went = false;
  consent.AskThen([&] { went = true; });
  for (int i = 0; i < 3; ++i) consent.PollInput(world);
  EXPECT_TRUE(went);
  EXPECT_EQ(consent.answer(), false);
}

TEST(PackageRegistry, ListedPackagesWithPlainNamesOnly) {
  testing_support::TempDir dir;
  // Spaces around a name are trimmed, but a space inside it or a path such as ../x rejects the
  // line, leaving two entries.
  dir.Write(engine::PackageRegistry::kFileName,
            "com.example.game\n  org.other_app  \nbad name\n../x\n\n");
  engine::PackageRegistry packages(dir.path());
  EXPECT_EQ(packages.size(), 2u);
  EXPECT_TRUE(packages.IsInstalled("com.example.game"));
  EXPECT_TRUE(packages.IsInstalled("org.other_app"));
  // The whole name must match: com.example is only the start of a listed name, and a listed name
  // with ;rm added is refused.
  for (const char* no : {"bad name", "../x", "", "com.example", "com.example.game;rm"})
    EXPECT_FALSE(packages.IsInstalled(no)) << no;
  // A folder that does not exist gives an empty registry.
  EXPECT_EQ(engine::PackageRegistry(dir.path() / "missing").size(), 0u);
}
