#pragma once
// Automatic placement of an element's active children: in a row, in a column, or in a grid of
// equal cells. The canvas runs every layout group before it handles the pointer and before it
// draws. With fitContent the group also sizes itself to its children along the layout's
// growing axis (the content of a scroll view).

#include <vector>

#include "engine/canvas/RectTransform.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  template <class B>
  static void Reflect(B& b) {
    b.Field("left", &Padding::left);
    b.Field("right", &Padding::right);
    b.Field("top", &Padding::top);
    b.Field("bottom", &Padding::bottom);
  }
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAlign childAlignment = TextAlign::UpperLeft;
  bool fitContent = false;

  // Places the children (and sizes this element when fitContent is set).
  virtual void Arrange() = 0;
  // The canvas lays out the groups that are enabled.
  void OnEnable() override;
  void OnDisable() override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("padding", &LayoutGroup::padding);
    b.Field("childAlignment", &LayoutGroup::childAlignment);
    b.Field("fitContent", &LayoutGroup::fitContent);
  }

 protected:
  // The active children with a rect, in order (a buffer kept for the next frame's layout).
  const std::vector<RectTransform*>& Children();
  std::vector<RectTransform*> children_;
  std::vector<Vec2> sizes_;
  // Puts a child's top-left corner at (x, y) from this element's top-left corner (y down).
  static void Place(RectTransform& child, float x, float y, Vec2 size);
  // Fraction (0, 0.5, 1) of the free space before the block, horizontally and vertically.
  float AlignX() const { return (int(childAlignment) % 3) * 0.5f; }
  float AlignY() const { return (int(childAlignment) / 3) * 0.5f; }
};

// A row (horizontal) or a column (vertical) with fixed spacing.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool controlChildSize = false;  // stretch children across the group
  bool reverseArrangement = false;

  void Arrange() override;

  template <class B>
  static void Reflect(B& b) {
    LayoutGroup::Reflect(b);
    b.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    b.Field("controlChildSize", &HorizontalOrVerticalLayoutGroup::controlChildSize);
    b.Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
  }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
enum class GridAxis { Horizontal, Vertical };

inline const EnumNames<GridConstraint>& NamesOf(GridConstraint) {
  static const EnumNames<GridConstraint> n{{"Flexible", GridConstraint::Flexible},
                                           {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                           {"FixedRowCount", GridConstraint::FixedRowCount}};
  return n;
}
inline const EnumNames<GridAxis>& NamesOf(GridAxis) {
  static const EnumNames<GridAxis> n{{"Horizontal", GridAxis::Horizontal},
                                     {"Vertical", GridAxis::Vertical}};
  return n;
}

// Equal cells, filled along startAxis (rows first for Horizontal).
class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{200, 200};
  Vec2 spacing{0, 0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  GridAxis startAxis = GridAxis::Horizontal;

  void Arrange() override;
  // Columns and rows for `count` children in a box of `inner` size.
  void GridSize(int count, Vec2 inner, int& columns, int& rows) const;

  template <class B>
  static void Reflect(B& b) {
    LayoutGroup::Reflect(b);
    b.Field("cellSize", &GridLayoutGroup::cellSize);
    b.Field("spacing", &GridLayoutGroup::spacing);
    b.Field("constraint", &GridLayoutGroup::constraint);
    b.Field("constraintCount", &GridLayoutGroup::constraintCount);
    b.Field("startAxis", &GridLayoutGroup::startAxis);
  }
};

}  // namespace engine
