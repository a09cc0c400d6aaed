/*
 * Parses sprites made of layered shapes from JSON and paints them into RGBA pixels. Each shape
 * answers one question, the signed distance from a point to its edge, and Rasterise turns that
 * into soft coverage, outline and gradient for each pixel, layer over layer. File loading goes
 * through a process-wide table guarded by a mutex, which hands callers a shared, read-only list.
 * Parsing reports the first error with its JSON path and returns no partial result.
 */
#include "engine/render/VectorSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "engine/core/FileStamp.h"
#include "engine/core/JsonReader.h"

namespace engine {

namespace {

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Signed distance to a polygon (negative inside), even-odd winding.
float PolygonDistance(const std::vector<Vec2>& v, Vec2 p) {
  // Fewer than three points enclose nothing; the huge distance leaves each pixel uncovered.
  if (v.size() < 3) return 1e9f;
  // d holds the squared distance until the return, which saves a square root per edge.
  float d = Vec2::Dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    // Projects the point onto the edge and clamps to its ends. The lower bound on the divisor
    // keeps a zero-length edge, from a repeated point, from dividing by zero.
    float t = Mathf::Clamp01(Vec2::Dot(w, e) / std::max(1e-12f, Vec2::Dot(e, e)));
    Vec2 b = w - e * t;
    d = std::min(d, Vec2::Dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    // The sign flips for each edge that a horizontal ray from p crosses. An even number of flips
    // leaves it positive, outside; an odd number makes it negative, inside.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// Corners around the origin, starting with a tip at the top and alternating between outer and
// inner radius. Count 5 gives 10 points, 36 degrees apart. innerRadius is a fraction of the outer
// radius, which comes from the width alone.
std::vector<Vec2> StarPoints(const Shape& s) {
  std::vector<Vec2> pts;
  float outer = s.size.x / 2, inner = outer * s.innerRadius;
  int n = std::max(3, s.count);
  for (int i = 0; i < n * 2; ++i) {
    float ang = kPi / 2 + i * kPi / n;
    float r = (i % 2 == 0) ? outer : inner;
    pts.push_back({std::cos(ang) * r, std::sin(ang) * r});
  }
  return pts;
}

bool ParseColor(const nlohmann::json& j, Color& out) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    unsigned v = 0;
    for (size_t i = 1; i < s.size(); ++i) {
      char ch = s[i];
      int d = (ch >= '0' && ch <= '9')   ? ch - '0'
              : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
              : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                         : -1;
      if (d < 0) return false;
      v = v * 16 + unsigned(d);
    }
    // Eight digits fill 32 bits exactly, with alpha in the lowest byte: "#FF000080" splits into
    // colour FF0000 and alpha 128 / 255, about 0.5.
    if (s.size() == 7)
      out = Color::Hex(v);
    else
      out = Color::Hex(v >> 8, (v & 0xFF) / 255.0f);
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return false;
      c[i] = j[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return false;
}

bool ParseVec(const nlohmann::json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

}  // namespace

Shape Shape::Circle(float r, Color fill, Color outline, float outlineWidth) {
  Shape s;
  s.kind = ShapeKind::Circle;
  s.size = {2 * r, 2 * r};
  s.radius = r;
  s.fill = fill;
  s.outline = outline;
  s.outlineWidth = outlineWidth;
  return s;
}

Shape Shape::Rounded(Vec2 size, float radius, Color fill, Color outline, float outlineWidth) {
  Shape s;
  s.kind = ShapeKind::RoundRect;
  s.size = size;
  s.radius = radius;
  s.fill = fill;
  s.outline = outline;
  s.outlineWidth = outlineWidth;
  return s;
}

float Shape::Distance(Vec2 p) const {
  // Undoes the shape's own placement, so the cases below work on an unrotated shape at the origin.
  // Polygon points are therefore relative to center.
  Vec2 q = (p - center).Rotated(-rotation);
  switch (kind) {
    case ShapeKind::RoundRect: {
      // The radius cannot exceed half the shorter side. For size 4x2 and radius 0.5 the inner box
      // has half extents (1.5, 0.5); the point (2, 0) is 0.5 from it, less the radius gives 0,
      // right on the edge.
      float r = std::min({radius, size.x / 2, size.y / 2});
      Vec2 h{size.x / 2 - r, size.y / 2 - r};
      Vec2 d{std::fabs(q.x) - h.x, std::fabs(q.y) - h.y};
      Vec2 m{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
      return Length(m) + std::min(std::max(d.x, d.y), 0.0f) - r;
    }
    case ShapeKind::Circle:
      // A positive radius takes precedence over the size.
      return Length(q) - (radius > 0 ? radius : size.x / 2);
    case ShapeKind::Ellipse: {
      Vec2 r{std::max(1e-4f, size.x / 2), std::max(1e-4f, size.y / 2)};
      float k0 = Length({q.x / r.x, q.y / r.y});
      float k1 = Length({q.x / (r.x * r.x), q.y / (r.y * r.y)});
      // An estimate that scales the normalised distance by its gradient. With radii (2, 1) the
      // point (3, 0) has k0 = 1.5 and k1 = 0.75, giving 1.5 * 0.5 / 0.75 = 1. Near the centre k1
      // approaches 0, so the smaller radius is returned as the depth instead.
      return k1 < 1e-6f ? -std::min(r.x, r.y) : k0 * (k0 - 1) / k1;
    }
    case ShapeKind::Capsule: {
      // The distance to a segment along the longer side, less half the shorter side. Size 4x2 has
      // radius 1 and a segment from -1 to 1, so the point (3, 0) is 2 - 1 = 1 away.
      bool horizontal = size.x >= size.y;
      float r = (horizontal ? size.y : size.x) / 2;
      float h = (horizontal ? size.x : size.y) / 2 - r;
      Vec2 a = horizontal ? Vec2{-h, 0} : Vec2{0, -h}, b = horizontal ? Vec2{h, 0} : Vec2{0, h};
      Vec2 pa = q - a, ba = b - a;
      float t = Mathf::Clamp01(Vec2::Dot(pa, ba) / std::max(1e-12f, Vec2::Dot(ba, ba)));
      return Length(pa - ba * t) - r;
    }
    case ShapeKind::Polygon: {
      float d = PolygonDistance(points, q);
      return d - radius;  // a radius rounds the corners outward
    }
    case ShapeKind::Star:
      return PolygonDistance(StarPoints(*this), q) - radius;
  }
  return 1e9f;
}

// Identifies a shape's appearance for SpriteAtlas::ShapeSprite. A new field that affects the
// pixels must be added here, or shapes that differ in it would share one raster. The stream writes
// six significant digits, so smaller differences also give the same key.
std::string Shape::Key() const {
  std::ostringstream o;
  o << int(kind) << ':' << center.x << ',' << center.y << ':' << size.x << ',' << size.y << ':'
    << radius << ':' << rotation << ':' << count << ':' << innerRadius << ':' << fill.r << ','
    << fill.g << ',' << fill.b << ',' << fill.a << ':' << hasGradient << ',' << gradient.r << ','
    << gradient.g << ',' << gradient.b << ',' << gradient.a << ':' << outline.r << ',' << outline.g
    << ',' << outline.b << ',' << outline.a << ':' << outlineWidth;
  for (auto& p : points) o << ';' << p.x << ',' << p.y;
  return o.str();
}

// Rounds up so that a fraction of a pixel at the edge is kept, and never returns 0, so a raster
// always has at least one pixel.
int VectorSprite::PixelWidth() const { return std::max(1, int(std::ceil(size.x * pixelsPerUnit))); }
int VectorSprite::PixelHeight() const {
  return std::max(1, int(std::ceil(size.y * pixelsPerUnit)));
}

// Paints the layers in list order, later ones on top, and returns rows from the top down at four
// bytes per pixel with no row padding, the layout SpriteAtlas::Place copies from.
std::vector<uint8_t> VectorSprite::Rasterise() const {
  const int w = PixelWidth(), h = PixelHeight();
  std::vector<float> acc(size_t(w) * h * 4, 0.0f);  // straight RGBA
  const float ppu = pixelsPerUnit;
  for (const Shape& s : layers) {
    // Vertical extent of the shape for its gradient.
    float halfH = s.size.y / 2;
    if (s.kind == ShapeKind::Polygon && !s.points.empty()) {
      float lo = 1e9f, hi = -1e9f;
      for (auto& p : s.points) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
      halfH = std::max(1e-4f, (hi - lo) / 2);
    }
    std::vector<Vec2> star;
    Shape local = s;
    if (s.kind == ShapeKind::Star) {
      // The corners are computed once here; left as a star, Distance would rebuild them for each
      // pixel.
      local.kind = ShapeKind::Polygon;
      local.points = StarPoints(s);
    }
    for (int py = 0; py < h; ++py) {
      // Samples at pixel centres with y pointing up: for a height of 1 unit at 64 pixels per unit,
      // row 0 lies at 0.5 - 0.5 / 64, about 0.492.
      float y = size.y / 2 - (py + 0.5f) / ppu;
      for (int px = 0; px < w; ++px) {
        float x = (px + 0.5f) / ppu - size.x / 2;
        float d = local.Distance({x, y}) * ppu;  // pixels
        // Spreads the edge over one pixel: a centre exactly on the edge is half covered, one half
        // a pixel inside is fully covered, and one half a pixel outside is not covered.
        float cover = Mathf::Clamp01(0.5f - d);
        if (cover <= 0) continue;
        Color fill = s.fill;
        if (s.hasGradient) {
          // Runs from the gradient colour at the bottom to the fill at the top. It is measured
          // along the sprite's vertical axis, so it does not turn with a rotated shape.
          float t = Mathf::Clamp01(((y - s.center.y) + halfH) / (2 * halfH));
          fill = Color::Lerp(s.gradient, s.fill, t);
        }
        Color c = fill;
        if (s.outlineWidth > 0) {
          // The outline lies inside the shape's edge: a width of 0.05 at 64 pixels per unit covers
          // the outer 3.2 pixels, then blends into the fill over one pixel.
          float inner = Mathf::Clamp01(0.5f - (d + s.outlineWidth * ppu));
          c = Color::Lerp(s.outline, fill, inner);
        }
        float sa = c.a * cover;
        float* dst = &acc[(size_t(py) * w + px) * 4];
        float da = dst[3];
        // Source-over blending with colour not multiplied by alpha, hence the division by the new
        // alpha. Half-opaque paint over half-opaque paint gives 0.5 + 0.5 * 0.5 = 0.75. The check
        // below avoids dividing by almost nothing.
        float oa = sa + da * (1 - sa);
        if (oa <= 1e-6f) continue;
        dst[0] = (c.r * sa + dst[0] * da * (1 - sa)) / oa;
        dst[1] = (c.g * sa + dst[1] * da * (1 - sa)) / oa;
        dst[2] = (c.b * sa + dst[2] * da * (1 - sa)) / oa;
        dst[3] = oa;
      }
    }
  }
  std::vector<uint8_t> out(acc.size());
  // Colours given as arrays may lie outside 0..1; they are clamped only here, when converted to
  // bytes.
  for (size_t i = 0; i < acc.size(); ++i)
    out[i] = uint8_t(std::lround(Mathf::Clamp01(acc[i]) * 255.0f));
  return out;
}

Result<VectorSprite> ParseSprite(const std::string& name, const nlohmann::json& j,
                                 const std::string& file) {
  std::string base = "/sprites/" + name;
  auto fail = [&](const std::string& path, const std::string& msg) {
    return LoadError{LoadErrorKind::WrongType, file, base + path, msg};
  };
  if (!j.is_object()) return fail("", "expected a sprite object");
  VectorSprite sp;
  sp.name = name;
  for (auto& [key, v] : j.items()) {
    if (key == "size") {
      if (!ParseVec(v, sp.size) || sp.size.x <= 0 || sp.size.y <= 0)
        return fail("/size", "expected [width, height] above 0");
    } else if (key == "pixelsPerUnit") {
      if (!v.is_number() || v.get<float>() <= 0 || v.get<float>() > 1024)
        return fail("/pixelsPerUnit", "expected a number in (0, 1024]");
      sp.pixelsPerUnit = v.get<float>();
    } else if (key == "pivot") {
      if (!ParseVec(v, sp.pivot)) return fail("/pivot", "expected [x, y]");
    } else if (key == "border") {
      if (!v.is_array() || v.size() != 4) return fail("/border", "expected [l, b, r, t]");
      for (int i = 0; i < 4; ++i) {
        if (!v[i].is_number()) return fail("/border", "expected numbers");
        sp.border[i] = v[i].get<float>();
      }
    } else if (key == "layers") {
      if (!v.is_array()) return fail("/layers", "expected a list of shapes");
      for (size_t i = 0; i < v.size(); ++i) {
        const auto& L = v[i];
        std::string lp = "/layers/" + std::to_string(i);
        if (!L.is_object()) return fail(lp, "expected a shape object");
        Shape s;
        bool sizeGiven = false;
        for (auto& [k, x] : L.items()) {
          if (k == "shape") {
            std::string n = x.is_string() ? x.get<std::string>() : "";
            if (n == "roundrect" || n == "rect")
              s.kind = ShapeKind::RoundRect;
            else if (n == "circle")
              s.kind = ShapeKind::Circle;
            else if (n == "ellipse")
              s.kind = ShapeKind::Ellipse;
            else if (n == "capsule")
              s.kind = ShapeKind::Capsule;
            else if (n == "polygon")
              s.kind = ShapeKind::Polygon;
            else if (n == "star")
              s.kind = ShapeKind::Star;
            else
              return fail(
                  lp + "/shape",
                  "unknown shape (roundrect, rect, circle, ellipse, capsule, polygon, star)");
          } else if (k == "center") {
            if (!ParseVec(x, s.center)) return fail(lp + "/center", "expected [x, y]");
          } else if (k == "size") {
            if (!ParseVec(x, s.size)) return fail(lp + "/size", "expected [w, h]");
            sizeGiven = true;
          } else if (k == "radius" || k == "rotation" || k == "outlineWidth" ||
                     k == "innerRadius") {
            if (!x.is_number()) return fail(lp + "/" + k, "expected a number");
            float f = x.get<float>();
            if (k == "radius")
              s.radius = f;
            else if (k == "rotation")
              s.rotation = f;
            else if (k == "outlineWidth")
              s.outlineWidth = f;
            else
              s.innerRadius = f;
          } else if (k == "count") {
            if (!x.is_number_integer() || x.get<int>() < 3 || x.get<int>() > 64)
              return fail(lp + "/count", "expected an integer in 3..64");
            s.count = x.get<int>();
          } else if (k == "fill" || k == "gradient" || k == "outline") {
            Color c;
            if (!ParseColor(x, c))
              return fail(lp + "/" + k, "expected \"#RRGGBB[AA]\" or [r, g, b, a]");
            if (k == "fill")
              s.fill = c;
            else if (k == "outline")
              s.outline = c;
            else
              s.gradient = c, s.hasGradient = true;
          } else if (k == "points") {
            if (!x.is_array()) return fail(lp + "/points", "expected a list of [x, y]");
            for (auto& pt : x) {
              Vec2 p;
              if (!ParseVec(pt, p)) return fail(lp + "/points", "expected a list of [x, y]");
              s.points.push_back(p);
            }
          } else {
            return LoadError{LoadErrorKind::UnknownField, file, base + lp + "/" + k,
                             "unknown shape field"};
          }
        }
        // Checked after the whole shape is read, because the kind and the points are separate
        // fields and neither alone can decide it.
        if (s.kind == ShapeKind::Polygon && s.points.size() < 3)
          return fail(lp + "/points", "a polygon needs at least 3 points");
        if (!sizeGiven && s.kind == ShapeKind::Circle && s.radius > 0)
          s.size = {2 * s.radius, 2 * s.radius};
        else if (!sizeGiven)
          s.size = sp.size;
        sp.layers.push_back(std::move(s));
      }
    } else {
      return LoadError{LoadErrorKind::UnknownField, file, base + "/" + key, "unknown sprite field"};
    }
  }
  // Needs both size and pixelsPerUnit, so it waits until the fields are read. Size 16 at 64 pixels
  // per unit gives 1024 and passes; size 20 gives 1280 and fails. A sprite that passes also fits
  // an atlas page with its padding.
  if (sp.PixelWidth() > 1024 || sp.PixelHeight() > 1024)
    return fail("/size", "sprite raster larger than 1024 pixels; lower pixelsPerUnit");
  return sp;
}

Result<std::vector<VectorSprite>> LoadSpriteFile(const std::string& file) {
  auto read = ReadJsonFile(file, file, kMaxDataFileBytes);
  if (!read) return read.error();
  nlohmann::json& j = read.value();
  if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_object())
    return LoadError{LoadErrorKind::WrongType, file, "/sprites", "expected {\"sprites\": {...}}"};
  std::vector<VectorSprite> out;
  for (auto& [name, def] : j["sprites"].items()) {
    auto s = ParseSprite(name, def, file);
    // One bad sprite rejects the whole file, including the sprites already parsed.
    if (!s) return s.error();
    out.push_back(std::move(*s));
  }
  return out;
}

namespace {

// Sprite files are read once per process, like skeleton data (SkeletonData.cpp says why such a
// table may be process-wide: it holds only what a file on disk parses to). Every world's
// renderer loads the whole sprites folder, and under the sanitizers that parse was a third of
// a headless level replay. An entry stands while the file's size and time stay the same.
class SpriteFiles {
 public:
  using Loaded = Result<std::shared_ptr<const std::vector<VectorSprite>>>;
  static SpriteFiles& Shared() {
    static SpriteFiles files;
    return files;
  }
  Loaded Get(const std::string& file) {
    // Taken before the file is read. If the file changes during the read, the entry carries the
    // older stamp and the next call reads it again.
    FileStamp stamp = FileStamp::Of(file);
    {
      std::lock_guard lock(mutex_);
      if (auto it = entries_.find(file); it != entries_.end() && it->second.stamp == stamp)
        return it->second.loaded;
    }
    // Parsed without the lock, so a slow file does not hold up other threads. Two threads may
    // parse the same file at once; the later one replaces the entry, and earlier callers keep
    // their list through the shared pointer.
    auto read = LoadSpriteFile(file);
    Loaded loaded =
        read ? Loaded(std::make_shared<const std::vector<VectorSprite>>(std::move(read.value())))
             : Loaded(read.error());
    std::lock_guard lock(mutex_);
    // Errors are stored as well, so a bad file is not parsed again until its stamp changes.
    entries_.insert_or_assign(file, Entry{stamp, loaded});
    return loaded;
  }

 private:
  struct Entry {
    FileStamp stamp;
    Loaded loaded;
  };
  std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace

Result<std::shared_ptr<const std::vector<VectorSprite>>> LoadSharedSpriteFile(
    const std::string& file) {
  return SpriteFiles::Shared().Get(file);
}

}  // namespace engine
