#pragma once
// How the home screens and the level list bring a chosen campaign level on screen: store it as
// LevelPlay, leave test mode and fade into the scene of that entry's mode (the shared entry
// parser picks the scene). A level the loaded sequence does not have is refused with a toast and
// nothing is stored, so a refused choice never becomes the player's position.

#include <string>

namespace game {

// Entries of the campaign as loaded (the remote sequence, or its shipped default copy).
int CampaignLength();

// Starts campaign level `level` (1-based); false, with `refusal` shown as a toast, when the
// sequence has no such level.
bool StartCampaignLevel(int level, const std::string& refusal);

}  // namespace game
