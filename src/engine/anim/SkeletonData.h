#pragma once
// Skeleton data: the bones, slots, skins and animations of one character, read once from
// data/skeletons/<Name>.json and shared by every skeleton that shows the character.
//
// File layout (every key but the names is optional):
//   { "name": "Hero",
//     "bones": [ { "name": "root" },
//                { "name": "hip", "parent": "root", "x": 0, "y": 1, "rotation": 0,
//                  "scale": [1, 1] } ],                      // parents come first
//     "slots": [ { "name": "body", "bone": "hip", "attachment": "body", "color": "#ffffff" } ],
//                                                            // list order is draw order
//     "skins": { "default": { "body": { "body": <attachment> } }, "0": { ... } },
//     "events": [ "attack", "bomb" ],
//     "animations": { "Mode_Pull/idle": {
//         "duration": 1.2,                                   // default: the last key
//         "bones": { "hip": { "rotate": [ { "time": 0, "angle": 0, "curve": "InOutSine" } ],
//                             "translate": [ { "time": 0, "x": 0, "y": 0 } ],
//                             "scale": [ { "time": 0, "x": 1, "y": 1 } ] } },
//         "slots": { "body": { "color": [ { "time": 0, "color": "#ffffff80" } ],
//                              "attachment": [ { "time": 0, "name": null } ] } },
//         "events": [ { "time": 0.5, "name": "attack" } ] } } }
// Bone keys are relative to the setup pose: angles and offsets add to it, scales multiply it.
// A key's "curve" shapes the way to the next key: "Linear" (default), "Stepped" or an easing.
//
// Attachments are vector shapes in bone space, drawn with anti-aliased edges:
//   { "shape": "circle" | "ellipse" | "box" | "capsule" | "polygon" | "star" | "sprite" | "text",
//     "radius": r, "size": [w, h], "corner": r, "points": [[x, y], ...], "count": n,
//     "innerRadius": f, "sprite": "Name", "text": "GREAT!", "fontSize": units, "bold": true,
//     "offset": [x, y], "rotation": deg, "fill": colour, "gradient": bottom colour,
//     "outline": colour, "outlineWidth": w }

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/LoadError.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

class Resources;

struct BoneData {
  std::string name;
  int parent = -1;  // index of the parent bone, -1 for the root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // setup attachment, looked up in the skin; empty for none
  Color color;
};

enum class AttachmentShape { Circle, Ellipse, Box, Capsule, Polygon, Star, Sprite, Text };

// A vector picture fixed to a bone. The contour and its triangles are built at load.
struct Attachment {
  std::string name;
  AttachmentShape shape = AttachmentShape::Box;
  float radius = 0.1f;
  Vec2 size{0.2f, 0.2f};
  float corner = 0;
  std::vector<Vec2> points;
  int count = 5;             // star points
  float innerRadius = 0.5f;  // star inner radius, a fraction of the outer
  std::string sprite;
  std::string text;
  float fontSize = 0.3f;
  bool bold = true;
  Vec2 offset{};
  float rotation = 0;
  Color fill = Color::White();
  Color gradient = Color::White();
  bool hasGradient = false;
  Color outline = Color::Black();
  float outlineWidth = 0;

  // Bone-space outline (offset and rotation applied), counter-clockwise; for bounds and
  // hit tests. Text and sprites give their box.
  std::vector<Vec2> contour;
};

// A named set of attachments per slot. Skins combine: adding one skin to another copies its
// attachments over, so a character can wear "7" plus "mask/mask".
class Skin {
 public:
  Skin() = default;
  explicit Skin(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetAttachment(int slot, const std::string& name, std::shared_ptr<const Attachment> a);
  const Attachment* Find(int slot, std::string_view name) const;
  // Copies every attachment of `other` into this skin (other's win on a clash).
  void AddSkin(const Skin& other);
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  // The attachments of one slot, by name.
  std::vector<const Attachment*> AttachmentsOf(int slot) const;

 private:
  std::string name_;
  std::map<std::pair<int, std::string>, std::shared_ptr<const Attachment>, std::less<>> entries_;
};

// How a key moves to the next one.
struct Curve {
  bool stepped = false;
  Ease ease = Ease::Linear;
  float Apply(float t) const { return stepped ? 0.0f : Evaluate(ease, t); }
};

template <class V>
struct Keyframe {
  float time = 0;
  V value{};
  Curve curve;
};

// Samples keys at `time`: before the first the first value, after the last the last one.
template <class V, class Lerp>
V SampleKeys(const std::vector<Keyframe<V>>& keys, float time, Lerp lerp) {
  if (keys.empty()) return V{};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  size_t hi = 1;
  while (hi < keys.size() && keys[hi].time <= time) ++hi;
  const auto& a = keys[hi - 1];
  const auto& b = keys[hi];
  float span = b.time - a.time;
  float t = span > 0 ? (time - a.time) / span : 1.0f;
  return lerp(a.value, b.value, a.curve.Apply(t));
}

struct BoneTimeline {
  int bone = 0;
  std::vector<Keyframe<float>> rotate;
  std::vector<Keyframe<Vec2>> translate;
  std::vector<Keyframe<Vec2>> scale;
};

struct AttachmentKey {
  float time = 0;
  std::string name;  // empty hides the slot's attachment
};

struct SlotTimeline {
  int slot = 0;
  std::vector<Keyframe<Color>> color;
  std::vector<AttachmentKey> attachment;
};

// A named moment of an animation ("attack", "bomb", "open").
struct AnimationEvent {
  float time = 0;
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct Animation {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<AnimationEvent> events;  // sorted by time
};

class SkeletonData {
 public:
  std::string name;
  std::string file;  // where it was read from, for messages
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<std::string> eventNames;
  std::unordered_map<std::string, Skin> skins;
  std::unordered_map<std::string, Animation> animations;

  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;
  const Skin* FindSkin(std::string_view name) const;
  const Skin* defaultSkin() const { return FindSkin("default"); }
  const Animation* FindAnimation(std::string_view name) const;
  // Animation names, sorted (tools and the screenshot sheet list them).
  std::vector<std::string> AnimationNames() const;
  std::vector<std::string> SkinNames() const;

  // Reads and checks skeleton JSON; errors name `file` and the JSON path.
  static Result<std::shared_ptr<const SkeletonData>> Parse(const Json& json,
                                                           const std::string& file);
  // Reads data/<resourcePath>.json through the resource loader's checks, once per process:
  // the data (or the error) is shared by every world and every later call while the file
  // stays as it was.
  static Result<std::shared_ptr<const SkeletonData>> Load(Resources& resources,
                                                          std::string_view resourcePath);
  // Starts reading these skeleton files (data/<path>.json under `dataRoot`) on a worker
  // thread into the table Load() answers from, so the first scene that shows them does not
  // parse them inside one of its frames. A Load() of a file still being read waits for that
  // read. Does nothing where the platform has no worker threads.
  static void ReadAhead(const std::filesystem::path& dataRoot,
                        std::vector<std::string> resourcePaths);
};

const EnumNames<AttachmentShape>& NamesOf(AttachmentShape);

}  // namespace engine
