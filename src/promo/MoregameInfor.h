#pragma once
// One promoted game of ours as the more-games list describes it, and the list itself. The
// field names are the JSON names of the remote "moregameInfor" text and of the default lists
// placed in the start-up scene.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

namespace game::promo {

struct MoregameInfor {
  std::string GameName;          // shown under the icon and sent with the analytics events
  std::string IconLink;          // address of the icon picture
  std::string GameLink;          // store-page address + package id (Android), or the store link
  std::string FullLink;          // address of the landscape full-screen picture
  std::string FullPortraitLink;  // address of the portrait full-screen picture
  std::string TrackingLink;      // opened instead of the store page by the full-screen offer
  bool Portrait = false;         // the offer shows the portrait picture
  bool Feature = false;          // a candidate for the full-screen offer

  bool operator==(const MoregameInfor&) const = default;

  template <class B>
  static void Reflect(B& b) {
    b.Field("GameName", &MoregameInfor::GameName);
    b.Field("IconLink", &MoregameInfor::IconLink);
    b.Field("GameLink", &MoregameInfor::GameLink);
    b.Field("FullLink", &MoregameInfor::FullLink);
    b.Field("FullPortraitLink", &MoregameInfor::FullPortraitLink);
    b.Field("TrackingLink", &MoregameInfor::TrackingLink);
    b.Field("Portrait", &MoregameInfor::Portrait);
    b.Field("Feature", &MoregameInfor::Feature);
  }
};

struct MoregameInfors {
  // More entries than this in a list are dropped (with one log line): the list arrives from
  // the network and every entry may cost downloads.
  static constexpr size_t kMaxEntries = 20;

  std::vector<MoregameInfor> Moregames;

  // Reads the JSON text of a list. Keys it does not know are ignored (newer lists may carry
  // more); a text that is not JSON, a root that is not an object with a "Moregames" list, or a
  // field of the wrong type gives nullopt and the reason in `error`.
  static std::optional<MoregameInfors> Parse(std::string_view text, std::string* error);
  // The JSON text of the list, as Parse reads it.
  std::string ToJson() const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("Moregames", &MoregameInfors::Moregames);
  }
};

}  // namespace game::promo
