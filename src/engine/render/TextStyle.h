#pragma once
// How a text is drawn: size, weight, colours, outline, alignment in its box, wrapping.

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
inline const EnumNames<TextAlign>& NamesOf(TextAlign) {
  static const EnumNames<TextAlign> names{
      {"UpperLeft", TextAlign::UpperLeft},       {"UpperCenter", TextAlign::UpperCenter},
      {"UpperRight", TextAlign::UpperRight},     {"MiddleLeft", TextAlign::MiddleLeft},
      {"MiddleCenter", TextAlign::MiddleCenter}, {"MiddleRight", TextAlign::MiddleRight},
      {"LowerLeft", TextAlign::LowerLeft},       {"LowerCenter", TextAlign::LowerCenter},
      {"LowerRight", TextAlign::LowerRight}};
  return names;
}

struct TextStyle {
  float pixelSize = 32;  // font size in pixels of the target space
  bool bold = false;
  Color color = Color::White();
  Color outlineColor = Color::Black();
  float outlineWidth = 0;  // pixels; 0 for none
  TextAlign align = TextAlign::MiddleCenter;
  bool wrap = false;  // wrap at the box width
};

}  // namespace engine
