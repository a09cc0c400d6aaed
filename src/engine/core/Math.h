/*
 * Plain value types and scalar helpers that hold no shared state: operators return new values, and
 * only the compound assignments change their operand. Angles are in degrees at the interface and
 * become radians just before the trigonometry. Interpolation differs by place: the Lerp of Vec2
 * and Color takes t as given, while Mathf::Lerp clamps it to 0..1.
 */
#pragma once
// Small value types shared by every engine service: 2D vectors, colours, rectangles and the
// scalar helpers game code expects (clamp, lerp, move-towards).

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  // Skips the square root; compare it with a squared distance, not a plain one.
  constexpr float SqrLength() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float l = Length();
    // Vectors of length 1e-6 or less give the zero vector instead of a division by almost nothing,
    // so the result is not always of length 1.
    return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // Positive when b lies counter-clockwise from a: Cross(Right, Up) is 1, Cross(Up, Right) is -1.
  static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  // t is not clamped, so t = 2 lands as far beyond b as b is from a.
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  static Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
    Vec2 d = to - from;
    float l = d.Length();
    // Returning the target itself prevents overshoot and lets callers test for arrival with ==.
    // The second test keeps the division below away from a zero length when maxStep is negative.
    // From (0, 0) to (3, 4) with a step of 1, l is 5 and the result is (0.6, 0.8).
    if (l <= maxStep || l < 1e-6f) return to;
    return from + d * (maxStep / l);
  }
  // Rotates by an angle in degrees, counter-clockwise.
  Vec2 Rotated(float degrees) const {
    // Right() turned by 90 degrees comes out as Up(), apart from float rounding.
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {x * c - y * s, x * s + y * c};
  }
  static constexpr Vec2 Zero() { return {0, 0}; }
  static constexpr Vec2 One() { return {1, 1}; }
  static constexpr Vec2 Up() { return {0, 1}; }
  static constexpr Vec2 Down() { return {0, -1}; }
  static constexpr Vec2 Left() { return {-1, 0}; }
  static constexpr Vec2 Right() { return {1, 0}; }
};

// The extent of the world: positions, rotations, sizes and scales that content gives lie
// within ±kWorldLimit (units, degrees, factors) - far beyond any level or screen, and far
// inside what the physics engine computes with in float without overflowing.
constexpr float kWorldLimit = 1e5f;
// The limit itself is allowed; NaN and infinities are refused.
inline bool WithinWorld(float v) { return std::isfinite(v) && std::fabs(v) <= kWorldLimit; }
inline bool WithinWorld(Vec2 v) { return WithinWorld(v.x) && WithinWorld(v.y); }

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// Linear RGBA colour with components in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;

  // From 0xRRGGBB and an alpha.
  static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    // Bits above the low 24 are ignored. 0xFF8000 gives r = 1, g = 128 / 255 (about 0.502) and b =
    // 0.
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            alpha};
  }
  static constexpr Color Lerp(Color x, Color y, float t) {
    // Alpha is blended like the other channels, and a t outside 0..1 can push components out of
    // range.
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Multiplies channel by channel, alpha included, so White() leaves a colour unchanged.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned rectangle: lower-left corner and size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool Contains(Vec2 p) const {
    // All four edges count as inside, so a point on the border of two touching rectangles is in
    // both. A negative width or height contains nothing.
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
inline constexpr float Clamp(float v, float lo, float hi) {
  // NaN fails both comparisons and passes through unchanged.
  return v < lo ? lo : (v > hi ? hi : v);
}
inline constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline constexpr float InverseLerp(float a, float b, float v) {
  // Equal ends would divide by zero, hence the fixed 0. Reversed ends work: InverseLerp(10, 0,
  // 7.5) is -2.5 / -10 = 0.25.
  return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline float MoveTowards(float from, float to, float maxStep) {
  if (std::fabs(to - from) <= maxStep) return to;
  return from + (to > from ? maxStep : -maxStep);
}
// The tolerance is absolute: near 1000 neighbouring floats are about 6e-5 apart, so there the
// default accepts only equal values.
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }
// Zero counts as positive; the result is never 0.
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float from, float to) {
  // fmod keeps the sign of the difference and leaves it within (-360, 360), so one correction is
  // enough: from 350 to 10 gives -340, then 20. A difference of -180 becomes 180.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}
}  // namespace Mathf

}  // namespace engine
