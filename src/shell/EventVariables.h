/*
 * Gives each event key one constant, so that sender and listener can share a spelling the compiler
 * checks.
 */
#pragma once
// Names of the string-keyed events the game's components exchange on the event bus.

namespace game::EventVariables {

// Each value repeats its constant's name. A misspelt constant fails to compile, while a mistyped
// literal would just be a different key; inline lets the including sources share one definition.
inline constexpr const char* LoadLevel = "LoadLevel";
inline constexpr const char* DisableControl = "DisableControl";
inline constexpr const char* EndGame = "EndGame";
inline constexpr const char* ShowTutorial = "ShowTutorial";
inline constexpr const char* ResetTargetCamera = "ResetTargetCamera";
inline constexpr const char* StartGame = "StartGame";
inline constexpr const char* ActiveNextRoom = "ActiveNextRoom";
inline constexpr const char* KeyCollected = "KeyCollected";
inline constexpr const char* DiamondCollected = "DiamondCollected";
inline constexpr const char* GasMaskCollected = "GasMaskCollected";
inline constexpr const char* ChangeSkin = "ChangeSkin";
inline constexpr const char* LoadItemDecor = "LoadItemDecor";
inline constexpr const char* SelectItem = "SelectItem";
inline constexpr const char* Room = "Room";
inline constexpr const char* CharacterHide = "CharacterHide";

}  // namespace game::EventVariables
