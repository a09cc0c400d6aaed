/*
 * Places the children of rows, columns and grids by writing their anchors, sizes and positions.
 * Enabled groups register with CanvasSystem, whose layout pass calls Arrange on parents before
 * their descendants. Arrange computes positions from the group's top-left corner with y growing
 * downwards, and Place converts them to anchored positions. When fitContent is set, a group
 * resizes itself first and reads its rectangle again before placing.
 */
#include "engine/canvas/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/CanvasSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void LayoutGroup::OnEnable() {
  if (auto* s = world().Get<CanvasSystem>()) s->RegisterLayout(*this);
}

// Needed because the system keeps a plain pointer to this group.
void LayoutGroup::OnDisable() {
  if (auto* s = world().Get<CanvasSystem>()) s->UnregisterLayout(*this);
}

// Skipped children take no slot and no spacing. The returned reference is to a buffer that the
// next call refills.
const std::vector<RectTransform*>& LayoutGroup::Children() {
  children_.clear();
  for (Transform* c : transform().children()) {
    if (!c->gameObject().activeSelf() || c->gameObject().IsDestroying()) continue;
    if (auto* rt = c->gameObject().GetComponent<RectTransform>()) children_.push_back(rt);
  }
  return children_;
}

void LayoutGroup::Place(RectTransform& child, float x, float y, Vec2 size) {
  child.anchorMin = {0, 1};
  child.anchorMax = {0, 1};
  child.sizeDelta = size;
  // Converts to the pivot's position with y up: a 100x40 child with a centred pivot at x 10, y 20
  // gets (60, -40).
  child.SetAnchoredPosition({x + child.pivot.x * size.x, -(y + (1 - child.pivot.y) * size.y)});
}

namespace {
// A child's current size inside `parent` (before the group takes its anchors over).
Vec2 CurrentSize(const RectTransform& c, const Rect& parent) {
  // Once Place has pinned both anchors to one point, sizeDelta is the size itself, so later passes
  // read back the same value. A stretched child keeps the size it had on the first pass.
  Rect r = RectTransform::ChildRect(parent, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, {});
  return {r.width, r.height};
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::Arrange() {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  Children();
  auto& children = children_;
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  Rect box = self->rect();
  auto& sizes = sizes_;
  sizes.clear();
  float total = 0;
  for (auto* c : children) {
    sizes.push_back(CurrentSize(*c, box));
    total += vertical_ ? sizes.back().y : sizes.back().x;
  }
  // Three children of 50 with spacing 10 total 170. The empty check matters because size() - 1 is
  // unsigned and would wrap.
  if (!children.empty()) total += spacing * float(children.size() - 1);

  if (fitContent) {
    Vec2 want = vertical_ ? Vec2{box.width, total + padding.top + padding.bottom}
                          : Vec2{total + padding.left + padding.right, box.height};
    self->SetSize(want);
    box = self->rect();
  }
  float innerW = box.width - padding.left - padding.right;
  float innerH = box.height - padding.top - padding.bottom;
  // Free space is shared out by alignment: 300 inside with a total of 170 and a factor of 0.5
  // starts 65 in. Content that is too long starts at the padding and spills over the far end.
  float cursor = vertical_ ? padding.top + std::max(0.0f, innerH - total) * AlignY()
                           : padding.left + std::max(0.0f, innerW - total) * AlignX();
  for (size_t i = 0; i < children.size(); ++i) {
    Vec2 s = sizes[i];
    if (vertical_) {
      // Stretches across the line only; sizes along it are kept.
      if (controlChildSize) s.x = innerW;
      float x = padding.left + (innerW - s.x) * AlignX();
      Place(*children[i], x, cursor, s);
      cursor += s.y + spacing;
    } else {
      if (controlChildSize) s.y = innerH;
      float y = padding.top + (innerH - s.y) * AlignY();
      Place(*children[i], cursor, y, s);
      cursor += s.x + spacing;
    }
  }
}

void GridLayoutGroup::GridSize(int count, Vec2 inner, int& columns, int& rows) const {
  count = std::max(count, 0);
  int n = std::max(1, constraintCount);
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = n;
    // Rounds up: 7 children in 3 columns need 3 rows.
    rows = (count + n - 1) / n;
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = n;
    columns = (count + n - 1) / n;
  } else if (startAxis == GridAxis::Horizontal) {
    // n cells have n - 1 gaps, so one spacing is added before dividing: width 320 with cells of
    // 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps rounding from losing a column
    // that just fits.
    columns =
        std::max(1, int(std::floor((inner.x + spacing.x + 1e-3f) / (cellSize.x + spacing.x))));
    rows = (count + columns - 1) / columns;
  } else {
    rows = std::max(1, int(std::floor((inner.y + spacing.y + 1e-3f) / (cellSize.y + spacing.y))));
    columns = (count + rows - 1) / rows;
  }
}

void GridLayoutGroup::Arrange() {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  const auto& children = Children();
  Rect box = self->rect();
  Vec2 inner{box.width - padding.left - padding.right, box.height - padding.top - padding.bottom};
  int columns = 1, rows = 1;
  GridSize(int(children.size()), inner, columns, rows);
  float blockW = columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
  float blockH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  if (fitContent) {
    // Rows grow downwards, columns grow to the right; fit the axis that grows.
    bool growsDown = constraint == GridConstraint::FixedColumnCount ||
                     (constraint == GridConstraint::Flexible && startAxis == GridAxis::Horizontal);
    Vec2 want = growsDown ? Vec2{box.width, blockH + padding.top + padding.bottom}
                          : Vec2{blockW + padding.left + padding.right, box.height};
    self->SetSize(want);
    box = self->rect();
    // The column and row counts stay valid, because the resized axis is not the one a flexible
    // grid counted from.
    inner = {box.width - padding.left - padding.right, box.height - padding.top - padding.bottom};
  }
  float x0 = padding.left + std::max(0.0f, inner.x - blockW) * AlignX();
  float y0 = padding.top + std::max(0.0f, inner.y - blockH) * AlignY();
  for (size_t i = 0; i < children.size(); ++i) {
    int col, row;
    // With 3 columns, child 4 lands in column 1 of row 1. The divisors are at least 1 here, since
    // the loop runs only when there are children.
    if (startAxis == GridAxis::Horizontal) {
      col = int(i) % columns;
      row = int(i) / columns;
    } else {
      row = int(i) % rows;
      col = int(i) / rows;
    }
    Place(*children[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y),
          cellSize);
  }
}

}  // namespace engine
