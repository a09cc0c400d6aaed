#pragma once
// The posed instance of a SkeletonData: each bone's local values and world matrix, each slot's
// colour and attachment, and the skin it wears. Animations write the local values; the world
// matrices are rebuilt by UpdateWorldTransform. Skeleton space has y up, in world units.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

// x' = a*x + c*y + tx,  y' = b*x + d*y + ty (the layout the renderer's Affine2D uses).
struct BoneMatrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  BoneMatrix operator*(const BoneMatrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  static BoneMatrix TRS(Vec2 p, float degrees, Vec2 s);
};

struct BonePose {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct Bone {
  const BoneData* data = nullptr;
  BonePose local;
  BoneMatrix world;  // skeleton space
};

struct Slot {
  const SlotData* data = nullptr;
  Color color;
  std::string attachmentName;              // empty: nothing drawn
  const Attachment* attachment = nullptr;  // resolved through the skin
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }
  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }

  // ---- skins ----
  // Wears the named skin; false (and nothing changes) when the skeleton has none of that name.
  bool SetSkin(std::string_view name);
  // Wears a skin built at run time (a combination of several).
  void SetSkin(Skin skin);
  const Skin& skin() const { return skin_; }
  // A new skin holding every named skin, in order (later ones win). Unknown names are skipped;
  // `missing` (when given) receives them.
  Skin CombineSkins(const std::vector<std::string>& names, std::string combinedName = {},
                    std::vector<std::string>* missing = nullptr) const;
  // The attachment a slot shows under a name: the worn skin first, then the default skin.
  const Attachment* GetAttachment(int slot, std::string_view name) const;
  // Shows an attachment on a slot now (empty name hides it).
  void SetAttachment(int slot, std::string_view name);

  // ---- pose ----
  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  void UpdateWorldTransform();

  Bone* FindBone(std::string_view name);
  Slot* FindSlot(std::string_view name);

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  Skin skin_;
};

}  // namespace engine
