// The spreadsheet export: parsing its CSV and building its address from configured ids.
#include <gtest/gtest.h>

#include "promo/MoregameSheet.h"

using game::promo::MoregameSheetUrl;
using game::promo::ParseMoregameSheet;

// Hands CSV text straight to ParseMoregameSheet and compares the entries it returns, then asks
// MoregameSheetUrl for an address and looks at either the text or the error it leaves. Both are
// free functions, so the tests need no world or server and share no state. The table cases pin
// where reading starts and stops, and the address cases pin which ids are turned down.
TEST(MoregameSheetTest, RowsAfterTheHeaderBecomeEntriesUntilAnEmptyFirstCell) {
  // Three of the five rows below the header count. The row of bare commas has an empty first cell
  // and ends the table, so After The End is never reached. Marble Maze has four cells, leaving its
  // last column out altogether.
  auto list = ParseMoregameSheet(
      "Name,Link,Icon,Feature,Full\r\n"
      "Sky Hopper,https://s.invalid/?id=com.sky,sky,TRUE,https://s.invalid/sky.png\r\n"
      "Bakery Blitz,https://s.invalid/?id=com.bake,bake.png,false,\r\n"
      "Marble Maze,https://s.invalid/?id=com.marble,,True\r\n"
      ",,,\r\n"
      "After The End,x,y,true,z\r\n");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].GameName, "Sky Hopper");
  EXPECT_EQ(list[0].GameLink, "https://s.invalid/?id=com.sky");
  EXPECT_EQ(list[0].IconLink, "sky.png") << "\"icon\" becomes \"icon.png\"";
  EXPECT_TRUE(list[0].Feature) << "TRUE";
  EXPECT_EQ(list[0].FullLink, "https://s.invalid/sky.png") << "no carriage return left";
  EXPECT_EQ(list[1].IconLink, "bake.png");
  EXPECT_FALSE(list[1].Feature);
  EXPECT_EQ(list[1].FullLink, "");
  EXPECT_TRUE(list[2].Feature) << "any letter case";
  EXPECT_EQ(list[2].IconLink, "") << "no icon stays no icon";
}

// The first line is skipped whatever it says: a header of just "h" still yields an entry from a
// five-cell row. A row needs no more than its first cell.
TEST(MoregameSheetTest, EdgesOfTheTable) {
  struct Case {
    const char* what;
    const char* csv;
    size_t entries;
  } cases[] = {
      {"empty", "", 0},
      {"header only", "Name,Link\n", 0},
      {"no final line feed", "h\nA,l,i,true,f", 1},
      {"short rows", "h\nA\nB,l\n", 2},
      {"empty first line ends at once", "\nA,l\n", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseMoregameSheet(c.csv).size(), c.entries) << c.what;
}

TEST(MoregameSheetTest, TheAddressCarriesTheIdsAndRefusesIdsThatWouldChangeIt) {
  std::string error;
  auto url = MoregameSheetUrl("https://sheets.invalid/export", "Abc-_09", "1234", &error);
  ASSERT_TRUE(url) << error;
  // The sheet id goes in twice, as key and as id; the grid id goes in once, as gid.
  EXPECT_EQ(*url,
            "https://sheets.invalid/export?key=Abc-_09&usp=sharing&output=csv&id=Abc-_09&gid=1234");
  // The first element spells out the pair type so that the others can be bare braces.
  for (auto [id, grid] : {std::pair{"a&gid=9", "1"},
                          {"a b", "1"},
                          {"", "1"},
                          {"abc", "1x"},
                          {"abc", ""},
                          {"abc", "1&x=2"}}) {
    EXPECT_FALSE(MoregameSheetUrl("https://sheets.invalid/export", id, grid, &error))
        << id << " / " << grid;
    EXPECT_FALSE(error.empty());
  }
}
