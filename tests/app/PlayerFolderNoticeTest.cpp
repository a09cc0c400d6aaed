// What the player is told on screen about their saved progress: a store that cannot save (or
// lost something) says so in the first second, and so does the first write that fails later
// (a disk that fills during play). Both once.
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/Application.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SqliteDatabase.h"
#include "shell/PlatformAccess.h"
#include "shell/ToastMgr.h"
#include "support/TestSupport.h"

namespace {

app::AppOptions InFolder(const testing_support::TempDir& dir) {
  app::AppOptions o;
  o.headless = true;
  o.dataDir = dir.path().string();
  return o;
}

int Showing(const std::string& message) {
  auto* toasts = game::ToastMgr::Instance();
  if (!toasts) return 0;
  int n = 0;
  for (auto& m : toasts->Showing()) n += m == message;
  return n;
}

}  // namespace

TEST(PlayerFolderNotice, AStoreThatCannotSaveSaysSoOnScreenOnce) {
  testing_support::TempDir dir;
  ASSERT_EQ(mkfifo((dir.path() / "settings.db").c_str(), 0600), 0);
  app::Application application(InFolder(dir));
  ASSERT_EQ(application.Start(), 0);
  application.world().RunFor(1.0);
  EXPECT_EQ(Showing("Progress can't be saved this time"), 1);
  application.world().RunFor(3.0);
  EXPECT_EQ(Showing("Progress can't be saved this time"), 1) << "still up, and not again";
}

TEST(PlayerFolderNotice, TheFirstWriteThatFailsDuringPlayIsShownOnce) {
  testing_support::TempDir dir;
  app::Application application(InFolder(dir));
  ASSERT_EQ(application.Start(), 0);
  engine::World& world = application.world();
  world.RunFor(1.0);
  EXPECT_EQ(Showing("Progress can't be saved right now"), 0) << "a sound store says nothing";
  auto* links = world.Get<game::PlatformLinks>();
  ASSERT_TRUE(links && links->settings);
  // SQLite's page limit gives the real "database or disk is full" on the next big write.
  engine::SqliteDatabase& db = links->settings->database();
  auto pages = db.Prepare("PRAGMA page_count;");
  ASSERT_TRUE(pages.StepRow());
  const std::string limit = "PRAGMA max_page_count=" + std::to_string(pages.ColumnInt(0)) + ";";
  pages.Reset();
  ASSERT_TRUE(db.Exec(limit.c_str()));
  links->settings->SetString("Big", std::string(300000, 'b'));
  links->settings->SetString("Bigger", std::string(300000, 'b'));
  world.RunFor(0.5);
  EXPECT_EQ(Showing("Progress can't be saved right now"), 1);
}
