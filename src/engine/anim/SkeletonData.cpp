/*
 * Turns skeleton JSON into an immutable SkeletonData and shares the result across the process.
 * Load checks the path and asks a table of shared futures; the first caller for a file reads and
 * parses it, while others wait on the same future. Parse works in a fixed order, bones, slots,
 * event names, skins, animations, because later sections refer to earlier ones by name and are
 * stored with indices. A problem found on the way is thrown as a Failure with its place in the
 * JSON and comes out as one LoadError. Attachments get their outline polygon while they are read,
 * so users of the data need not build it.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <unordered_map>

#include "engine/core/FileStamp.h"
#include "engine/core/Resources.h"
#include "engine/core/Threads.h"

namespace engine {

// ReadAttachment looks shapes up here, so a text missing from this table is refused as an unknown
// shape.
const EnumNames<AttachmentShape>& NamesOf(AttachmentShape) {
  static const EnumNames<AttachmentShape> names{
      {"circle", AttachmentShape::Circle},   {"ellipse", AttachmentShape::Ellipse},
      {"box", AttachmentShape::Box},         {"capsule", AttachmentShape::Capsule},
      {"polygon", AttachmentShape::Polygon}, {"star", AttachmentShape::Star},
      {"sprite", AttachmentShape::Sprite},   {"text", AttachmentShape::Text},
  };
  return names;
}

// ---------------------------------------------------------------------------------------
// Skin

void Skin::SetAttachment(int slot, const std::string& name, std::shared_ptr<const Attachment> a) {
  // A second attachment under the same slot and name replaces the first; AddSkin relies on the
  // same rule.
  entries_[{slot, name}] = std::move(a);
}

// The map is keyed by an owned string, so the view is copied for the search. The returned pointer
// stays owned by the skin's shared pointer.
const Attachment* Skin::Find(int slot, std::string_view name) const {
  auto it = entries_.find(std::pair<int, std::string>(slot, std::string(name)));
  return it == entries_.end() ? nullptr : it->second.get();
}

void Skin::AddSkin(const Skin& other) {
  // Entries of the other skin win over equal keys already here. Only the shared pointer is copied,
  // so combined skins refer to the same attachment objects.
  for (auto& [key, a] : other.entries_) entries_[key] = a;
}

// Keys sort by slot first and name second, so one slot's entries lie side by side: the scan stops
// at the first key of another slot, and the result is in name order.
std::vector<const Attachment*> Skin::AttachmentsOf(int slot) const {
  std::vector<const Attachment*> out;
  for (auto it = entries_.lower_bound(std::pair<int, std::string>(slot, ""));
       it != entries_.end() && it->first.first == slot; ++it)
    out.push_back(it->second.get());
  return out;
}

// ---------------------------------------------------------------------------------------
// SkeletonData lookups

int SkeletonData::FindBone(std::string_view n) const {
  // The index is what parents, slots and timelines store. While Parse is still filling the list,
  // this finds only the bones added so far, which is how it detects duplicates and parents that
  // come too late.
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == n) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlot(std::string_view n) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == n) return static_cast<int>(i);
  return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view n) const {
  auto it = skins.find(std::string(n));
  // The pointer leads into the map, so it is good only as long as this SkeletonData lives.
  return it == skins.end() ? nullptr : &it->second;
}

const Animation* SkeletonData::FindAnimation(std::string_view n) const {
  auto it = animations.find(std::string(n));
  return it == animations.end() ? nullptr : &it->second;
}

std::vector<std::string> SkeletonData::AnimationNames() const {
  std::vector<std::string> out;
  for (auto& [n, a] : animations) out.push_back(n);
  // Sorted here so that callers get a stable order whatever order the map is walked in.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> SkeletonData::SkinNames() const {
  std::vector<std::string> out;
  for (auto& [n, s] : skins) out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}

// ---------------------------------------------------------------------------------------
// Contours

namespace {

// Steps for a full turn, 15 degrees each. A capsule's half circles use half as many, which keeps
// the same step.
constexpr int kArcSegments = 24;

// Appends segments + 1 points, both ends included, with angles in degrees counter-clockwise from
// the x axis. A full circle therefore ends on its starting point, and the callers drop that last
// one.
void AddArc(std::vector<Vec2>& out, Vec2 centre, float rx, float ry, float from, float to,
            int segments) {
  for (int i = 0; i <= segments; ++i) {
    float a =
        (from + (to - from) * static_cast<float>(i) / static_cast<float>(segments)) * kDeg2Rad;
    out.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
  }
}

// The shoelace sum: positive when the points run counter-clockwise with y up. The box (-1,-1),
// (1,-1), (1,1), (-1,1) adds 2 per edge, 8 in total, and gives 4. The modulo closes the last edge
// back to the first point.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
  return a / 2;
}

// Fills the attachment's contour from its shape: points around the origin first, then
// counter-clockwise winding, then the attachment's own rotation and offset. It reads the finished
// fields, so it has to run after all of them are set.
void BuildContour(Attachment& a) {
  std::vector<Vec2> c;
  switch (a.shape) {
    case AttachmentShape::Circle:
      AddArc(c, {}, a.radius, a.radius, 0, 360, kArcSegments);
      c.pop_back();
      break;
    case AttachmentShape::Ellipse:
      AddArc(c, {}, a.size.x / 2, a.size.y / 2, 0, 360, kArcSegments);
      c.pop_back();
      break;
    case AttachmentShape::Box: {
      float hw = a.size.x / 2, hh = a.size.y / 2;
      // A corner cannot exceed half the shorter side, or the arcs would overlap. A 2 by 1 box with
      // corner 0.8 gets 0.5.
      float r = std::clamp(a.corner, 0.0f, std::min(hw, hh));
      if (r <= 0) {
        c = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
      } else {
        // Each quarter arc adds 5 points, 20 in all. The corners go bottom right, top right, top
        // left, bottom left, so the straight sides appear between the end of one arc and the start
        // of the next.
        AddArc(c, {hw - r, -hh + r}, r, r, -90, 0, 4);
        AddArc(c, {hw - r, hh - r}, r, r, 0, 90, 4);
        AddArc(c, {-hw + r, hh - r}, r, r, 90, 180, 4);
        AddArc(c, {-hw + r, -hh + r}, r, r, 180, 270, 4);
      }
      break;
    }
    case AttachmentShape::Capsule: {
      // Along y when taller than wide, along x otherwise.
      float hw = a.size.x / 2, hh = a.size.y / 2;
      // The short side gives the radius and s is the distance from the middle to each cap's
      // centre. Size (1, 3) gives r = 0.5 and s = 1, so the caps reach exactly to y = -1.5 and
      // 1.5. Equal sides give s = 0, a circle.
      if (hh >= hw) {
        float r = hw, s = hh - r;
        AddArc(c, {0, -s}, r, r, 180, 360, kArcSegments / 2);
        AddArc(c, {0, s}, r, r, 0, 180, kArcSegments / 2);
      } else {
        float r = hh, s = hw - r;
        AddArc(c, {s, 0}, r, r, -90, 90, kArcSegments / 2);
        AddArc(c, {-s, 0}, r, r, 90, 270, kArcSegments / 2);
      }
      break;
    }
    case AttachmentShape::Polygon:
      c = a.points;
      break;
    case AttachmentShape::Star:
      // Starts at 90 degrees so the first tip points up. Five tips make 10 steps of 36 degrees and
      // 11 points; the last repeats the first and goes. The odd points are then pulled in, which
      // makes innerRadius a fraction of radius and not a length.
      AddArc(c, {}, a.radius, a.radius, 90, 450, a.count * 2);
      c.pop_back();
      for (size_t i = 1; i < c.size(); i += 2) c[i] = c[i] * a.innerRadius;
      break;
    case AttachmentShape::Text: {
      // An estimate that measures no font: 0.6 of the font size per char. Five letters at size 0.3
      // give a box 0.9 wide and 0.3 high.
      float w = a.fontSize * 0.6f * static_cast<float>(a.text.size()), h = a.fontSize;
      c = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
      break;
    }
    case AttachmentShape::Sprite: {
      float hw = a.size.x / 2, hh = a.size.y / 2;
      c = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
      break;
    }
  }
  // The shapes built above already run counter-clockwise; this turns an authored polygon whose
  // points were listed clockwise.
  if (SignedArea(c) < 0) std::reverse(c.begin(), c.end());
  // Rotation about the attachment's origin comes before the offset, the same order the drawing
  // code's matrix applies, so contour and picture coincide.
  for (Vec2& p : c) p = p.Rotated(a.rotation) + a.offset;
  a.contour = std::move(c);
}

// ---------------------------------------------------------------------------------------
// Parsing. Errors are thrown as Failure inside Parse and turned into one LoadError there.

struct Failure {
  // The path names the place in the JSON, such as /bones/2/parent, and goes into the LoadError
  // unchanged.
  std::string path, message;
};

struct Reader {
  // Held by reference, so the string must outlive the reader; Parse passes its own parameter.
  const std::string& file;

  // Marked noreturn because callers go on as if the check had held, and ReadCurve ends on this
  // call without a return value.
  [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
    throw Failure{path, message};
  }
  // For keys without a usable default. The reference points into the document, so it must not
  // outlive the JSON.
  const Json& Need(const Json& j, const char* key, const std::string& path) const {
    if (!j.is_object() || !j.contains(key)) Fail(path, std::string("missing \"") + key + "\"");
    return j.at(key);
  }
  // Refuses unknown keys, so a misspelt one is reported instead of quietly leaving a default in
  // place. It is also the object check for Number and String, whose contains test is simply false
  // on anything that is not an object.
  void Keys(const Json& j, const std::string& path,
            std::initializer_list<const char*> allowed) const {
    if (!j.is_object()) Fail(path, std::string("expected an object, found ") + j.type_name());
    for (auto& [k, v] : j.items()) {
      bool ok = false;
      for (const char* a : allowed) ok |= k == a;
      if (!ok) {
        std::string all;
        for (const char* a : allowed) all += std::string(all.empty() ? "" : ", ") + a;
        Fail(path + "/" + k, "unknown key \"" + k + "\" (one of: " + all + ")");
      }
    }
  }
  // Only a missing key gives the default; a null or a quoted number is an error.
  float Number(const Json& j, const char* key, const std::string& path, float def) const {
    if (!j.contains(key)) return def;
    const Json& v = j.at(key);
    if (!v.is_number())
      Fail(path + "/" + key, std::string("expected a number, found ") + v.type_name());
    double d = v.get<double>();
    if (!std::isfinite(d)) Fail(path + "/" + key, "not a finite number");
    return static_cast<float>(d);
  }
  std::string String(const Json& j, const char* key, const std::string& path,
                     const std::string& def = {}) const {
    if (!j.contains(key)) return def;
    const Json& v = j.at(key);
    // An explicit null reads as empty, not as the default. That is how a slot or an attachment key
    // can say it shows nothing.
    if (v.is_null()) return {};
    if (!v.is_string())
      Fail(path + "/" + key, std::string("expected a text, found ") + v.type_name());
    return v.get<std::string>();
  }
  // The strict form for required names: unlike String, it refuses null.
  std::string Text(const Json& v, const std::string& path) const {
    if (!v.is_string()) Fail(path, std::string("expected a text, found ") + v.type_name());
    return v.get<std::string>();
  }
  Vec2 Vector(const Json& j, const std::string& path) const {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
      Fail(path, "expected [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
  }
  Color Colour(const Json& j, const std::string& path) const {
    ReadContext ctx;
    ctx.file = file;
    ctx.path = path;
    LoadError err;
    Color c;
    // Uses the same colour reader as other fields. Only its message is taken over, since Fail adds
    // the path itself.
    if (!FieldCodec<Color>::Read(j, c, ctx, &err)) Fail(path, err.message);
    return c;
  }
  Curve ReadCurve(const Json& key, const std::string& path) const {
    Curve c;
    if (!key.contains("curve")) return c;
    const Json& v = key.at("curve");
    if (!v.is_string()) Fail(path + "/curve", "expected a curve name");
    auto s = v.get<std::string>();
    // Stepped is a flag on the curve and not an easing, so it is handled before the search through
    // the easing names.
    if (s == "Stepped") {
      c.stepped = true;
      return c;
    }
    for (auto& [n, e] : NamesOf(Ease{}))
      if (s == n) {
        c.ease = e;
        return c;
      }
    Fail(path + "/curve", "unknown curve \"" + s + "\" (Linear, Stepped or an easing name)");
  }
  // The caller keeps `last` for one list of keys and starts it at 0. Equal times pass, so 0, 0.5,
  // 0.5 is accepted, while 0.5 followed by 0.4 fails. A key without a time counts as 0 and so fits
  // only at the start.
  float Time(const Json& key, const std::string& path, float& last) const {
    float t = Number(key, "time", path, 0);
    if (t < 0) Fail(path + "/time", "negative time");
    if (t < last) Fail(path + "/time", "keys must be in time order");
    last = t;
    return t;
  }
};

// Reads every field whatever the shape is, so the checks on radius, size, count and font size hold
// for all attachments: a box with a negative radius is refused too.
Attachment ReadAttachment(const Reader& r, const Json& j, const std::string& name,
                          const std::string& path) {
  r.Keys(j, path,
         {"shape", "radius", "size", "corner", "points", "count", "innerRadius", "sprite", "text",
          "fontSize", "bold", "offset", "rotation", "fill", "gradient", "outline", "outlineWidth"});
  Attachment a;
  a.name = name;
  // No shape given means a box. A null shape becomes empty text and fails as unknown.
  auto shape = r.String(j, "shape", path, "box");
  bool known = false;
  for (auto& [n, s] : NamesOf(AttachmentShape{}))
    if (shape == n) {
      a.shape = s;
      known = true;
    }
  if (!known) r.Fail(path + "/shape", "unknown shape \"" + shape + "\"");
  a.radius = r.Number(j, "radius", path, 0.1f);
  if (j.contains("size")) a.size = r.Vector(j.at("size"), path + "/size");
  a.corner = r.Number(j, "corner", path, 0);
  if (j.contains("points")) {
    const Json& pts = j.at("points");
    if (!pts.is_array()) r.Fail(path + "/points", "expected a list of [x, y]");
    for (size_t i = 0; i < pts.size(); ++i)
      a.points.push_back(r.Vector(pts[i], path + "/points/" + std::to_string(i)));
  }
  // Fewer than three points enclose no area, and code that takes the first point counts on the
  // list not being empty.
  if (a.shape == AttachmentShape::Polygon && a.points.size() < 3)
    r.Fail(path + "/points", "a polygon needs at least three points");
  if (a.radius <= 0 || a.size.x <= 0 || a.size.y <= 0) r.Fail(path, "sizes must be positive");
  // The fraction is cut off, so 5.9 counts as 5, and the range is checked on the result.
  a.count = static_cast<int>(r.Number(j, "count", path, 5));
  if (a.count < 3 || a.count > 64) r.Fail(path + "/count", "a star has 3 to 64 points");
  a.innerRadius = r.Number(j, "innerRadius", path, 0.5f);
  a.text = r.String(j, "text", path);
  if (a.shape == AttachmentShape::Text && a.text.empty())
    r.Fail(path + "/text", "a text attachment needs its text");
  a.fontSize = r.Number(j, "fontSize", path, 0.3f);
  if (a.fontSize <= 0) r.Fail(path + "/fontSize", "must be positive");
  if (j.contains("bold")) {
    if (!j.at("bold").is_boolean()) r.Fail(path + "/bold", "expected true or false");
    a.bold = j.at("bold").get<bool>();
  }
  a.sprite = r.String(j, "sprite", path);
  // Checks only that a name is given; the sprite itself is not looked up here.
  if (a.shape == AttachmentShape::Sprite && a.sprite.empty())
    r.Fail(path + "/sprite", "a sprite attachment names its sprite");
  if (j.contains("offset")) a.offset = r.Vector(j.at("offset"), path + "/offset");
  a.rotation = r.Number(j, "rotation", path, 0);
  if (j.contains("fill")) a.fill = r.Colour(j.at("fill"), path + "/fill");
  if (j.contains("gradient")) {
    a.gradient = r.Colour(j.at("gradient"), path + "/gradient");
    // The flag tells an authored gradient from the field's default colour, which could not be told
    // apart by value.
    a.hasGradient = true;
  }
  if (j.contains("outline")) a.outline = r.Colour(j.at("outline"), path + "/outline");
  a.outlineWidth = r.Number(j, "outlineWidth", path, 0);
  BuildContour(a);
  return a;
}

// Needs the bones, slots and event names of `d` to be complete, since it resolves names against
// them. lastKey gathers the latest time over all the timelines and events and sets or checks the
// duration at the end.
Animation ReadAnimation(const Reader& r, const SkeletonData& d, const Json& j,
                        const std::string& name, const std::string& path) {
  r.Keys(j, path, {"duration", "bones", "slots", "events"});
  Animation anim;
  anim.name = name;
  float lastKey = 0;
  if (j.contains("bones")) {
    if (!j.at("bones").is_object()) r.Fail(path + "/bones", "expected an object of bone names");
    for (auto& item : j.at("bones").items()) {
      // Named, not a structured binding: the lambda below refers to it.
      const std::string& boneName = item.key();
      const Json& tl = item.value();
      std::string bp = path + "/bones/" + boneName;
      int bone = d.FindBone(boneName);
      if (bone < 0) r.Fail(bp, "no bone named \"" + boneName + "\"");
      r.Keys(tl, bp, {"rotate", "translate", "scale"});
      BoneTimeline bt;
      bt.bone = bone;
      auto keysOf = [&](const char* kind) -> const Json& {
        const Json& k = tl.at(kind);
        if (!k.is_array()) r.Fail(bp + "/" + kind, "expected a list of keys");
        return k;
      };
      if (tl.contains("rotate")) {
        const Json& keys = keysOf("rotate");
        // Started anew for each list: order matters within one timeline, not between two.
        float last = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
          std::string kp = bp + "/rotate/" + std::to_string(i);
          r.Keys(keys[i], kp, {"time", "angle", "curve"});
          // Braces evaluate their parts from left to right, so a bad time is reported before a bad
          // angle or curve.
          Keyframe<float> k{r.Time(keys[i], kp, last), r.Number(keys[i], "angle", kp, 0),
                            r.ReadCurve(keys[i], kp)};
          bt.rotate.push_back(k);
        }
        // Keys are in time order, so the last one is the latest.
        if (!bt.rotate.empty()) lastKey = std::max(lastKey, bt.rotate.back().time);
      }
      for (const char* kind : {"translate", "scale"}) {
        if (!tl.contains(kind)) continue;
        const Json& keys = keysOf(kind);
        // A component left out takes the neutral value of its kind: a scale key with only x = 2
        // means (2, 1), a translate key with only x = 2 means (2, 0).
        float def = std::string(kind) == "scale" ? 1.0f : 0.0f;
        auto& out = std::string(kind) == "scale" ? bt.scale : bt.translate;
        float last = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
          std::string kp = bp + "/" + kind + "/" + std::to_string(i);
          r.Keys(keys[i], kp, {"time", "x", "y", "curve"});
          Keyframe<Vec2> k{r.Time(keys[i], kp, last),
                           {r.Number(keys[i], "x", kp, def), r.Number(keys[i], "y", kp, def)},
                           r.ReadCurve(keys[i], kp)};
          out.push_back(k);
        }
        if (!out.empty()) lastKey = std::max(lastKey, out.back().time);
      }
      anim.bones.push_back(std::move(bt));
    }
  }
  if (j.contains("slots")) {
    if (!j.at("slots").is_object()) r.Fail(path + "/slots", "expected an object of slot names");
    for (auto& [slotName, tl] : j.at("slots").items()) {
      std::string sp = path + "/slots/" + slotName;
      int slot = d.FindSlot(slotName);
      if (slot < 0) r.Fail(sp, "no slot named \"" + slotName + "\"");
      r.Keys(tl, sp, {"color", "attachment"});
      SlotTimeline st;
      st.slot = slot;
      if (tl.contains("color")) {
        const Json& keys = tl.at("color");
        if (!keys.is_array()) r.Fail(sp + "/color", "expected a list of keys");
        float last = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
          std::string kp = sp + "/color/" + std::to_string(i);
          r.Keys(keys[i], kp, {"time", "color", "curve"});
          Keyframe<Color> k{r.Time(keys[i], kp, last),
                            r.Colour(r.Need(keys[i], "color", kp), kp + "/color"),
                            r.ReadCurve(keys[i], kp)};
          st.color.push_back(k);
        }
        if (!st.color.empty()) lastKey = std::max(lastKey, st.color.back().time);
      }
      if (tl.contains("attachment")) {
        const Json& keys = tl.at("attachment");
        if (!keys.is_array()) r.Fail(sp + "/attachment", "expected a list of keys");
        float last = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
          std::string kp = sp + "/attachment/" + std::to_string(i);
          // No curve is allowed here: an attachment changes from one to another with nothing in
          // between.
          r.Keys(keys[i], kp, {"time", "name"});
          // The name must be written out even to hide the slot. Null or empty text does that,
          // while leaving the key out is taken for a mistake.
          r.Need(keys[i], "name", kp);
          st.attachment.push_back({r.Time(keys[i], kp, last), r.String(keys[i], "name", kp)});
        }
        if (!st.attachment.empty()) lastKey = std::max(lastKey, st.attachment.back().time);
      }
      anim.slots.push_back(std::move(st));
    }
  }
  if (j.contains("events")) {
    const Json& evs = j.at("events");
    if (!evs.is_array()) r.Fail(path + "/events", "expected a list of events");
    float last = 0;
    for (size_t i = 0; i < evs.size(); ++i) {
      std::string ep = path + "/events/" + std::to_string(i);
      r.Keys(evs[i], ep, {"time", "name", "int", "float", "string"});
      AnimationEvent e;
      e.time = r.Time(evs[i], ep, last);
      e.name = r.Text(r.Need(evs[i], "name", ep), ep + "/name");
      // Events must be declared at the top of the skeleton, so a misspelt name fails at load
      // instead of firing something nobody listens for.
      if (std::find(d.eventNames.begin(), d.eventNames.end(), e.name) == d.eventNames.end())
        r.Fail(ep + "/name", "event \"" + e.name + "\" is not declared in \"events\"");
      e.intValue = static_cast<int>(r.Number(evs[i], "int", ep, 0));
      e.floatValue = r.Number(evs[i], "float", ep, 0);
      e.stringValue = r.String(evs[i], "string", ep);
      anim.events.push_back(std::move(e));
      lastKey = std::max(lastKey, e.time);
    }
  }
  // Without a duration the animation ends at its last key. With keys up to 1.5, a duration of 2
  // holds the end for half a second and 1.2 is refused; the small margin below lets rounding pass.
  anim.duration = r.Number(j, "duration", path, lastKey);
  if (anim.duration < 0) r.Fail(path + "/duration", "negative duration");
  if (anim.duration + 1e-6f < lastKey) r.Fail(path + "/duration", "shorter than its last key");
  return anim;
}

}  // namespace

Result<std::shared_ptr<const SkeletonData>> SkeletonData::Parse(const Json& json,
                                                                const std::string& file) {
  auto d = std::make_shared<SkeletonData>();
  d->file = file;
  // The reader refers to `file`, which lives for the whole call.
  Reader r{file};
  try {
    r.Keys(json, "", {"name", "bones", "slots", "skins", "events", "animations"});
    d->name = r.String(json, "name", "");
    if (d->name.empty()) r.Fail("/name", "a skeleton needs a name");

    const Json& bones = r.Need(json, "bones", "");
    if (!bones.is_array() || bones.empty()) r.Fail("/bones", "expected a non-empty list of bones");
    for (size_t i = 0; i < bones.size(); ++i) {
      std::string bp = "/bones/" + std::to_string(i);
      r.Keys(bones[i], bp, {"name", "parent", "x", "y", "rotation", "scale"});
      BoneData b;
      b.name = r.String(bones[i], "name", bp);
      if (b.name.empty()) r.Fail(bp + "/name", "a bone needs a name");
      if (d->FindBone(b.name) >= 0) r.Fail(bp + "/name", "a second bone named \"" + b.name + "\"");
      auto parent = r.String(bones[i], "parent", bp);
      if (!parent.empty()) {
        // Only earlier bones are found, so a parent's index is below its child's. One pass in list
        // order can therefore build world matrices, and cycles cannot occur.
        b.parent = d->FindBone(parent);
        if (b.parent < 0)
          r.Fail(bp + "/parent", "parent \"" + parent + "\" is not an earlier bone");
      } else if (i > 0) {
        // Together with the rule on parents, this makes bone 0 the single root: a parent named on
        // the first bone is never found.
        r.Fail(bp + "/parent", "only the first bone may be without a parent");
      }
      b.x = r.Number(bones[i], "x", bp, 0);
      b.y = r.Number(bones[i], "y", bp, 0);
      b.rotation = r.Number(bones[i], "rotation", bp, 0);
      if (bones[i].contains("scale")) {
        Vec2 s = r.Vector(bones[i].at("scale"), bp + "/scale");
        b.scaleX = s.x;
        b.scaleY = s.y;
      }
      d->bones.push_back(std::move(b));
    }

    if (json.contains("slots")) {
      const Json& slots = json.at("slots");
      if (!slots.is_array()) r.Fail("/slots", "expected a list of slots");
      for (size_t i = 0; i < slots.size(); ++i) {
        std::string sp = "/slots/" + std::to_string(i);
        r.Keys(slots[i], sp, {"name", "bone", "attachment", "color"});
        SlotData s;
        s.name = r.String(slots[i], "name", sp);
        if (s.name.empty()) r.Fail(sp + "/name", "a slot needs a name");
        if (d->FindSlot(s.name) >= 0)
          r.Fail(sp + "/name", "a second slot named \"" + s.name + "\"");
        auto bone = r.Text(r.Need(slots[i], "bone", sp), sp + "/bone");
        s.bone = d->FindBone(bone);
        if (s.bone < 0) r.Fail(sp + "/bone", "no bone named \"" + bone + "\"");
        // Kept as a name, because the skins are read later and each skin may hold a different
        // attachment under it.
        s.attachment = r.String(slots[i], "attachment", sp);
        if (slots[i].contains("color")) s.color = r.Colour(slots[i].at("color"), sp + "/color");
        d->slots.push_back(std::move(s));
      }
    }

    // Read ahead of the animations, whose events are checked against this list.
    if (json.contains("events")) {
      const Json& evs = json.at("events");
      if (!evs.is_array()) r.Fail("/events", "expected a list of event names");
      for (size_t i = 0; i < evs.size(); ++i) {
        if (!evs[i].is_string()) r.Fail("/events/" + std::to_string(i), "expected an event name");
        d->eventNames.push_back(evs[i].get<std::string>());
      }
    }

    if (json.contains("skins")) {
      const Json& skins = json.at("skins");
      if (!skins.is_object()) r.Fail("/skins", "expected an object of skin names");
      for (auto& [skinName, slotsOfSkin] : skins.items()) {
        std::string kp = "/skins/" + skinName;
        if (!slotsOfSkin.is_object()) r.Fail(kp, "expected an object of slot names");
        Skin skin(skinName);
        for (auto& [slotName, atts] : slotsOfSkin.items()) {
          std::string sp = kp + "/" + slotName;
          // Skins name slots in the file but are stored by slot index, so a skin fits only
          // skeletons with the same slot order.
          int slot = d->FindSlot(slotName);
          if (slot < 0) r.Fail(sp, "no slot named \"" + slotName + "\"");
          if (!atts.is_object()) r.Fail(sp, "expected an object of attachment names");
          for (auto& [attName, att] : atts.items())
            skin.SetAttachment(slot, attName,
                               std::make_shared<const Attachment>(
                                   ReadAttachment(r, att, attName, sp + "/" + attName)));
        }
        d->skins.emplace(skinName, std::move(skin));
      }
    }

    if (json.contains("animations")) {
      const Json& anims = json.at("animations");
      if (!anims.is_object()) r.Fail("/animations", "expected an object of animation names");
      for (auto& [animName, anim] : anims.items())
        d->animations.emplace(animName,
                              ReadAnimation(r, *d, anim, animName, "/animations/" + animName));
    }
  } catch (const Failure& f) {
    return LoadError{LoadErrorKind::Invalid, file, f.path, f.message};
  } catch (const Json::exception& e) {
    // Catches what the JSON library throws itself. Such an error carries no path of ours, so the
    // place stays empty and only its text is passed on.
    return LoadError{LoadErrorKind::WrongType, file, "", e.what()};
  }
  // From here on the data is const, which is what allows several threads to hold the same copy.
  return std::shared_ptr<const SkeletonData>(std::move(d));
}

namespace {

// Skeleton data is read once per process: it is immutable once parsed, so every world (the
// game's, the level checker's on its threads) shares one copy. A failed read is remembered
// too, so a broken file is not parsed again for every character that uses it. An entry is
// keyed by the file and stands while the file's size and time stay the same (tools that
// reload edited content see the edit). It is the one process-wide table of the engine on
// purpose: it holds nothing of any world's state, only what a file on disk parses to, and the
// hero's skeleton alone is the largest parse of a level's first load.
//
// An entry is a shared future: whoever asks first reads the file, and anyone asking while it
// is being read waits for that read instead of starting a second one. That is what lets the
// game read the big files ahead on a worker while its splash shows: the first level scene
// then finds them read, or waits only for what is left of the read.
class SkeletonFiles {
 public:
  using Loaded = Result<std::shared_ptr<const SkeletonData>>;
  static SkeletonFiles& Shared() {
    // Created on the first use and kept until the process ends; the language makes sure that two
    // threads arriving together build only one.
    static SkeletonFiles files;
    return files;
  }

  // `read` reads and checks the JSON; it runs only when the table has no current entry.
  template <class Read>
  Loaded Get(const std::filesystem::path& root, std::string_view resourcePath, Read&& read) {
    Claim claim = ClaimEntry(root, resourcePath);
    // Runs without the lock, so a long parse does not hold up callers asking for other files.
    if (claim.reading) Fill(*claim.reading, resourcePath, read);
    return claim.entry.get();  // waits for a read in progress elsewhere
  }

  // Claims every file without a current entry at once (so a Load from now on waits for this
  // read rather than starting its own), then reads them in order on one worker.
  void ReadAhead(const std::filesystem::path& root, const std::vector<std::string>& paths) {
    struct Job {
      std::string path;
      std::promise<Loaded> reading;
    };
    // Shared because a promise cannot be copied while std::async copies the callable; the worker
    // and the fallback call below thus fill the same promises.
    auto jobs = std::make_shared<std::vector<Job>>();
    // A path listed twice yields one job: the second claim finds the entry made by the first and
    // gets no promise.
    for (const std::string& path : paths)
      if (Claim claim = ClaimEntry(root, path); claim.reading)
        jobs->push_back({path, std::move(*claim.reading)});
    if (jobs->empty()) return;
    auto work = [root, jobs] {
      for (Job& job : *jobs)
        Fill(job.reading, job.path, [&] { return Resources::ReadJsonFile(root, job.path); });
    };
    std::lock_guard lock(mutex_);
    // Drops workers that have finished, asked with a zero wait, so the list does not grow with
    // every call.
    std::erase_if(workers_, [](const std::future<void>& w) {
      return w.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    try {
      // The future has to be kept: one returned by std::async waits in its destructor, so dropping
      // it here would make the caller wait for the whole read.
      workers_.push_back(std::async(std::launch::async, work));
    } catch (const std::system_error&) {
      work();  // no thread to be had: the claimed entries must still be filled
    }
  }

 private:
  struct Entry {
    FileStamp stamp;
    // Shared, so any number of callers can wait on it and each gets the same result.
    std::shared_future<Loaded> loaded;
  };
  struct Claim {
    std::shared_future<Loaded> entry;
    std::optional<std::promise<Loaded>> reading;  // set: the caller reads and fills the entry
  };
  // Returns the entry for a file, with a promise only if the caller must do the read. Lookup and
  // insertion happen under one lock, so two threads cannot both claim the file. A caller given the
  // promise has to settle it, or those waiting get a broken promise instead of a result.
  Claim ClaimEntry(const std::filesystem::path& root, std::string_view resourcePath) {
    std::string file = (root / (std::string(resourcePath) + ".json")).string();
    // Taken before the read, so a file edited while it is being read no longer matches its stamp
    // and is read again at the next request.
    FileStamp stamp = FileStamp::Of(file);
    std::lock_guard lock(mutex_);
    if (auto it = entries_.find(file); it != entries_.end() && it->second.stamp == stamp)
      return {it->second.loaded, std::nullopt};
    Claim claim{{}, std::promise<Loaded>()};
    claim.entry = claim.reading->get_future().share();
    // Replaces an outdated entry. Callers still waiting on the old future keep it and get the old
    // read's result.
    entries_.insert_or_assign(file, Entry{stamp, claim.entry});
    return claim;
  }
  // Settles the promise on every path. Read and parse errors are stored as ordinary results and so
  // remembered; any other exception is stored too and is thrown again in each caller that asks for
  // the entry.
  template <class Read>
  static void Fill(std::promise<Loaded>& reading, std::string_view resourcePath, Read&& read) {
    try {
      auto json = read();
      if (!json)
        reading.set_value(json.error());
      else
        reading.set_value(SkeletonData::Parse(json.value(), std::string(resourcePath) + ".json"));
    } catch (...) {
      reading.set_exception(std::current_exception());
    }
  }

  // Guards both entries_ and workers_.
  std::mutex mutex_;
  // Keyed by the path with the root in front, so the same resource under two data roots has two
  // entries.
  std::unordered_map<std::string, Entry> entries_;
  // Last, so it is destroyed first: the process waits for a read ahead still running before
  // the table it writes to goes.
  std::vector<std::future<void>> workers_;
};

}  // namespace

Result<std::shared_ptr<const SkeletonData>> SkeletonData::Load(Resources& resources,
                                                               std::string_view resourcePath) {
  // Checked before the table is touched, so a refused path never becomes an entry.
  if (auto checked = Resources::CheckPath(resourcePath); !checked) return checked.error();
  return SkeletonFiles::Shared().Get(resources.root(), resourcePath,
                                     [&] { return resources.ReadJson(resourcePath); });
}

void SkeletonData::ReadAhead(const std::filesystem::path& dataRoot,
                             std::vector<std::string> resourcePaths) {
  // Paths that fail the check are dropped without a word here; a later Load of the same path
  // returns the error.
  std::erase_if(resourcePaths, [](const std::string& p) { return !Resources::CheckPath(p); });
  // With no worker threads nothing is claimed, and each file is read when Load first asks for it.
  if (resourcePaths.empty() || !WorkerThreadsAvailable()) return;
  SkeletonFiles::Shared().ReadAhead(dataRoot, resourcePaths);
}

}  // namespace engine
