#pragma once
// Keys of the stored progress in the settings store. The stored integers name their keys
// where they are declared, in UserConfig.h.

namespace game::GameplayVariables {

inline constexpr const char* IsFirstPlay = "IsFirstPlay";
inline constexpr const char* IsFirstOpenMap = "IsFirstOpenMap";
inline constexpr const char* SkinUnlocked = "SkinUnlocked";
inline constexpr const char* CarUnlocked = "CarUnlocked";
inline constexpr const char* ItemCollected = "ItemCollected";
inline constexpr const char* Area[4] = {"Area1", "Area2", "Area3", "Area4"};
inline constexpr const char* AreaItemUnlock[4] = {"Area1ItemUnlock", "Area2ItemUnlock",
                                                  "Area3ItemUnlock", "Area4ItemUnlock"};
inline constexpr const char* AreaUnlock[4] = {"Area1Unlock", "Area2Unlock", "Area3Unlock",
                                              "Area4Unlock"};
inline constexpr const char* IsFirstOpenGiftBox = "IsFirstOpenGiftBox";
inline constexpr const char* FirstOpenMoreGame = "FirstOpenMoreGame";
inline constexpr const char* StartDay = "StartDay";
inline constexpr const char* PlayedDay = "PlayedDay";
inline constexpr const char* IsRated = "IsRated";
inline constexpr const char* StartVersion = "StartVersion";

}  // namespace game::GameplayVariables
