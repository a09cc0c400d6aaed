#pragma once
// The progress board of the in-game menu and the level intro: the run of consecutive
// campaign levels of the current mode around the level being played, one dot per level,
// with the icon of the mode before the run on the left and of the mode after it on the right.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
class World;
}  // namespace engine

namespace game {

struct ProgressRun {
  int mode = 0;      // the mode of the level being played
  int first = 1;     // first level of the run
  int last = 1;      // last level of the run
  int prevMode = 0;  // icon left of the dots: the run's own mode (0: leave the icon as it is)
  int nextMode = 0;  // icon right of the dots (0: leave the icon as it is)
  float width = 0, height = 0;
  int dots() const { return last - first + 1; }
};

namespace ProgressBoard {

// The scans never look past this level (the forward scan stops at 85).
inline constexpr int kScanLimit = 84;
inline constexpr float kDotWidth = 55;
inline constexpr float kFrameWidth = 270;
inline constexpr float kHeight = 155;

// The run around `levelPlay`; `modeOf(level)` is the mode of a campaign level (0 when the
// campaign has no such entry).
ProgressRun Compute(int levelPlay, const std::function<int(int level)>& modeOf);
// The mode of campaign level `level` from the remote campaign, 0 when there is none.
int CampaignMode(int level);

// What a board shows, set up by the screen that owns it.
struct View {
  engine::RectTransform* board = nullptr;  // its frame, sized to the run
  engine::Transform* parent = nullptr;     // prev icon, the dots, next icon
  std::string dotTemplate;                 // one dot (resource path)
  engine::Image* prevImg = nullptr;
  engine::Image* nextImg = nullptr;
  const std::vector<std::string>* modeSprites = nullptr;  // 0 balloon, 1 escape, 2 pin-pull
};
// Returns the old dots to their pool, spawns one per level of the run and sets their states
// and the icons.
void Fill(engine::World& world, const View& view, const ProgressRun& run, int levelPlay);
// Fill with the run of the remote campaign around `levelPlay`.
void FillAround(engine::World& world, const View& view, int levelPlay);

}  // namespace ProgressBoard
}  // namespace game
