// The campaign list check: a small list that plays through passes with its city areas and races
// marked where the game opens and inserts them, and each kind of bad entry fails naming the
// entry's number and text.
#include <gtest/gtest.h>

#include "CampaignCheck.h"

namespace {

levelcheck::Campaign Fixture(std::vector<std::string> lv) {
  levelcheck::Campaign c;
  c.lv = std::move(lv);
  c.modeRacingOn = true;
  c.levelOpenMap = 2;
  c.terrainLooks = 4;
  return c;
}

levelcheck::Options StructureOnly() {
  levelcheck::Options o;
  o.replays = false;
  return o;
}

std::string Joined(const levelcheck::Report& r) {
  std::string all;
  for (const auto& e : r.errors) all += e + "\n";
  return all;
}

}  // namespace

TEST(CampaignCheckTest, AGoodListPassesWithAreasAndRacesMarked) {
  // Two background runs, each with an escape entry followed by a pull-the-pin one: race 1
  // comes before entry 3, race 2 before entry 5; area 1 opens at levelOpenMap (2), area 2 at
  // the first entry of the second run (4).
  auto c = Fixture({"3-1-0", "2-1-0", "3-2-0", "2-2-1", "3-3-1"});
  levelcheck::Report r;
  std::vector<levelcheck::CampaignRow> table;
  levelcheck::CheckCampaignList(c, StructureOnly(), r, &table);
  ASSERT_TRUE(r.ok()) << Joined(r);
  ASSERT_EQ(table.size(), 5u);
  std::vector<int> areas, races;
  for (const auto& row : table) {
    areas.push_back(row.areaOpens);
    races.push_back(row.raceBefore);
  }
  EXPECT_EQ(areas, (std::vector<int>{0, 1, 0, 2, 0}));
  EXPECT_EQ(races, (std::vector<int>{0, 0, 1, 0, 2}));
  EXPECT_EQ(table[1].resource, "Tunnelix/Level_New/Level_1");
  std::string text = levelcheck::FormatCampaignTable(table);
  EXPECT_NE(text.find("area 2 opens"), std::string::npos) << text;
  EXPECT_NE(text.find("race 2 first"), std::string::npos) << text;
}

TEST(CampaignCheckTest, ABadEntryFailsNamingItsNumber) {
  struct Case {
    const char* entry;  // put in second place, after a good entry
    const char* says;
  } cases[] = {
      {"3-x-1", "entry 2 \"3-x-1\": is not mode-level-background"},
      {"3-999-0", "entry 2 \"3-999-0\": its level template PinPullLevels/Level_999 does not exist"},
      {"3-2-7", "entry 2 \"3-2-7\": background 7 has no terrain look"},
      {"3-1-0", "entry 2 \"3-1-0\": plays PinPullLevels/Level_1 again (entry 1 already does)"},
      {"5-1-0", "entry 2 \"5-1-0\": is a race"},
      {"4-1-0", "entry 2 \"4-1-0\": names no playable mode"},
  };
  for (const Case& k : cases) {
    auto c = Fixture({"3-1-0", k.entry});
    levelcheck::Report r;
    levelcheck::CheckCampaignList(c, StructureOnly(), r, nullptr);
    EXPECT_FALSE(r.ok()) << k.entry;
    EXPECT_NE(Joined(r).find(k.says), std::string::npos) << k.entry << " gave:\n" << Joined(r);
  }
}

TEST(CampaignCheckTest, ARunWithoutAnEscapeFollowedByAnotherModeLosesItsRace) {
  // The second run has no escape entry followed by another mode's: race 2 is never played, and
  // every later one is lost with it.
  auto c = Fixture({"3-1-0", "2-1-0", "3-2-0", "3-3-1", "2-2-1"});
  levelcheck::Report r;
  levelcheck::CheckCampaignList(c, StructureOnly(), r, nullptr);
  EXPECT_FALSE(r.ok());
  EXPECT_NE(Joined(r).find("entries 4..5 (background 1)"), std::string::npos) << Joined(r);
}
