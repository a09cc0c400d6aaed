#include "ui/ProgressBoard.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/kit/ObjectPoolExtensions.h"
#include "shell/LevelEntry.h"
#include "shell/RemoteConfigStore.h"
#include "ui/LevelProgressChildUI.h"

namespace game::ProgressBoard {

ProgressRun Compute(int levelPlay, const std::function<int(int level)>& modeOf) {
  ProgressRun run;
  run.mode = modeOf(levelPlay);
  run.first = run.last = levelPlay;
  run.width = kDotWidth + kFrameWidth;
  run.height = kHeight;
  // A level without a campaign entry (a damaged LevelPlay) shows its own dot only: scanning
  // for more levels "of its mode" would count every missing entry.
  if (run.mode == 0) return run;
  if (run.mode >= 1 && run.mode <= 3) run.prevMode = run.mode;
  // The right icon is the last mode the scans compared with: the one that ended the forward
  // scan, the run's own mode when the scan hit the limit, or (no forward scan at all) what
  // the backward scan saw last.
  int lastCompared = 1;
  run.first = levelPlay;
  while (run.first > 1) {
    lastCompared = modeOf(run.first - 1);
    if (lastCompared != run.mode) break;
    --run.first;
  }
  run.last = levelPlay;
  while (run.last <= kScanLimit) {
    lastCompared = modeOf(run.last + 1);
    if (lastCompared != run.mode) break;
    ++run.last;
  }
  if (lastCompared >= 1 && lastCompared <= 3) run.nextMode = lastCompared;
  run.width = kDotWidth * static_cast<float>(run.dots()) + kFrameWidth;
  run.height = kHeight;
  return run;
}

int CampaignMode(int level) {
  const auto* rc = RemoteConfigStore::Instance();
  if (!rc || level < 1 || static_cast<size_t>(level) > rc->levelConfig.Lv.size()) return 0;
  auto entry = LevelEntry::Parse(rc->levelConfig.Lv[static_cast<size_t>(level - 1)]);
  return entry ? entry->mode : 0;
}

namespace {
void SetIcon(engine::Image* img, const std::vector<std::string>* sprites, int mode) {
  if (!img || !sprites || mode < 1 || static_cast<size_t>(mode) > sprites->size()) return;
  img->sprite = (*sprites)[static_cast<size_t>(mode - 1)];
}
}  // namespace

void Fill(engine::World& world, const View& view, const ProgressRun& run, int levelPlay) {
  SetIcon(view.prevImg, view.modeSprites, run.prevMode);
  SetIcon(view.nextImg, view.modeSprites, run.nextMode);
  if (view.board) view.board->SetSize({run.width, run.height});
  engine::Transform* parent = view.parent;
  if (!parent) return;
  // Every child between the fixed first and last icons is a dot of the previous run; each
  // leaves the board (hidden dots would still count as children) and goes back to its pool.
  while (parent->childCount() > 2) {
    engine::GameObject& old = parent->GetChild(1)->gameObject();
    old.SetActive(false);
    old.transform().SetParent(nullptr, false);
    engine::ObjectPoolExtensions::Recycle(old);
  }
  if (view.dotTemplate.empty()) return;
  // Each new dot goes to position 1, so the one spawned last stands leftmost.
  std::vector<LevelProgressChildUI*> dots;
  for (int i = 0; i < run.dots(); ++i) {
    engine::GameObject* dot = engine::ObjectPoolExtensions::Spawn(world, view.dotTemplate, parent);
    if (!dot) return;
    dot->transform().SetLocalScale({1, 1});
    dot->transform().SetSiblingIndex(1);
  }
  int current = levelPlay - run.first;
  for (int p = 0; p < run.dots(); ++p) {
    engine::Transform* child = parent->GetChild(1 + p);
    auto* dot = child ? child->gameObject().GetComponent<LevelProgressChildUI>() : nullptr;
    if (!dot) continue;
    if (p < current)
      dot->OnDone();
    else if (p == current)
      dot->OnCurrent();
    else
      dot->OnNext();
  }
}

void FillAround(engine::World& world, const View& view, int levelPlay) {
  Fill(world, view, Compute(levelPlay, CampaignMode), levelPlay);
}

}  // namespace game::ProgressBoard
