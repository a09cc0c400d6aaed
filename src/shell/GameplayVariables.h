#pragma once
// Keys of the stored progress in the settings store.

namespace game::GameplayVariables {

inline constexpr const char* LevelPlay = "LevelPlay";
inline constexpr const char* BestLevelPlay = "BestLevelPlay";
inline constexpr const char* LevelPlayUnlocked = "LevelPlayUnlocked";
inline constexpr const char* LevelBrevik = "LevelBrevik";
inline constexpr const char* LevelPullThePin = "LevelPullThePin";
inline constexpr const char* LevelEscape = "LevelEscape";
inline constexpr const char* LevelRacing = "LevelRacing";
inline constexpr const char* Coin = "Coin";
inline constexpr const char* Diamond = "Diamond";
inline constexpr const char* Key = "Key";
inline constexpr const char* Star = "Star";
inline constexpr const char* StarProgressLevel = "StarProgressLevel";
inline constexpr const char* SkinProgress = "SkinProgress";
inline constexpr const char* CurrentSkinUsing = "CurrentSkinUsing";
inline constexpr const char* CurrentCarUsing = "CurrentCarUsing";
inline constexpr const char* IsNewLevel = "IsNewLevel";
inline constexpr const char* TutMagnet = "TutMagnet";
inline constexpr const char* IsTutDecor = "IsTutDecor";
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
