// Campaign entries ("mode-level-background") and the level choice made from a campaign of
// them: the first line holds the position (LevelPlay LevelRacing racingOn), the rest are the
// entries. Whatever the text, a parsed entry prints back to an entry that parses the same.
#include <cstdlib>
#include <sstream>

#include "FuzzSupport.h"
#include "engine/core/Numbers.h"
#include "shell/LevelChoice.h"
#include "shell/LevelEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  std::istringstream in(fuzz::Text(data, size));
  std::string first, line;
  std::getline(in, first);
  std::vector<std::string> campaign;
  while (std::getline(in, line)) {
    campaign.push_back(line);
    if (auto e = game::LevelEntry::Parse(line)) {
      auto again = game::LevelEntry::Parse(e->ToString());
      if (!again || !(*again == *e)) std::abort();
    }
  }
  std::istringstream pos(first);
  std::string a, b, c;
  pos >> a >> b >> c;
  int levelPlay = engine::ParseInt<int>(a).value_or(1);
  int levelRacing = engine::ParseInt<int>(b).value_or(1);
  std::string error;
  auto choice = game::LevelChoice::Choose(campaign, levelPlay, levelRacing, c == "1", &error);
  if (!choice && error.empty()) std::abort();  // a refusal always says why
  return 0;
}
