/*
 * Holds the pose of one skeleton instance over shared, constant data. Posing changes local bone
 * values and slot attachments; UpdateWorldTransform must run afterwards to carry the bone changes
 * into the world matrices. Slots remember attachment names, which are resolved again when the skin
 * changes.
 */
#include "engine/anim/Skeleton.h"

#include <cmath>

namespace engine {

// Scales first, then rotates, then moves. The first two numbers are the image of the x axis, the
// next two that of the y axis: 90 degrees with scale (2, 1) gives about (0, 2, -1, 0).
BoneMatrix BoneMatrix::TRS(Vec2 p, float degrees, Vec2 s) {
  float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  bones_.resize(data_->bones.size());
  // These pointers reach into data_, which the shared pointer keeps alive. They must be set before
  // the setup pose, which reads through them.
  for (size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data_->bones[i];
  slots_.resize(data_->slots.size());
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
  SetToSetupPose();
  UpdateWorldTransform();
}

bool Skeleton::SetSkin(std::string_view name) {
  const Skin* s = data_->FindSkin(name);
  if (!s) return false;
  SetSkin(*s);
  return true;
}

void Skeleton::SetSkin(Skin skin) {
  // Replaced before the loop, because GetAttachment searches skin_.
  skin_ = std::move(skin);
  // Slots keep the attachment names they show; the new skin decides what those names draw.
  for (size_t i = 0; i < slots_.size(); ++i)
    slots_[i].attachment = GetAttachment(static_cast<int>(i), slots_[i].attachmentName);
}

Skin Skeleton::CombineSkins(const std::vector<std::string>& names, std::string combinedName,
                            std::vector<std::string>* missing) const {
  // An empty combined name borrows the first requested name, even if that skin turns out to be
  // missing.
  Skin out(combinedName.empty() && !names.empty() ? names.front() : std::move(combinedName));
  for (const auto& n : names) {
    if (const Skin* s = data_->FindSkin(n)) {
      out.AddSkin(*s);
    } else if (missing) {
      missing->push_back(n);
    }
  }
  return out;
}

const Attachment* Skeleton::GetAttachment(int slot, std::string_view name) const {
  if (name.empty()) return nullptr;
  // The current skin wins; the default skin fills in what it lacks.
  if (const Attachment* a = skin_.Find(slot, name)) return a;
  if (const Skin* def = data_->defaultSkin()) return def->Find(slot, name);
  return nullptr;
}

void Skeleton::SetAttachment(int slot, std::string_view name) {
  if (slot < 0 || slot >= static_cast<int>(slots_.size())) return;
  Slot& s = slots_[slot];
  if (s.attachmentName == name) return;
  s.attachmentName = std::string(name);
  // A name that no skin knows is still stored, with a null attachment, so a later SetSkin can
  // resolve it.
  s.attachment = GetAttachment(slot, name);
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (Bone& b : bones_) {
    const BoneData& d = *b.data;
    b.local = {d.x, d.y, d.rotation, d.scaleX, d.scaleY};
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].color = slots_[i].data->color;
    SetAttachment(static_cast<int>(i), slots_[i].data->attachment);
  }
}

void Skeleton::UpdateWorldTransform() {
  // Parents come before their children in the data, so one pass is enough.
  for (Bone& b : bones_) {
    BoneMatrix m =
        BoneMatrix::TRS({b.local.x, b.local.y}, b.local.rotation, {b.local.scaleX, b.local.scaleY});
    // A negative parent marks a root, whose local matrix is already its world matrix.
    b.world = b.data->parent >= 0 ? bones_[b.data->parent].world * m : m;
  }
}

Bone* Skeleton::FindBone(std::string_view name) {
  int i = data_->FindBone(name);
  return i < 0 ? nullptr : &bones_[i];
}

Slot* Skeleton::FindSlot(std::string_view name) {
  int i = data_->FindSlot(name);
  return i < 0 ? nullptr : &slots_[i];
}

}  // namespace engine
