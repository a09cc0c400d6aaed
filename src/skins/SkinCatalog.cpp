/*
 * Holds the fixed car tables and works out which skins and cards' numbers the rest of the game
 * uses. The random picks first list what the player lacks, then draw one entry from that list.
 */
#include "skins/SkinCatalog.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "shell/UserConfig.h"

namespace game::skins {

const std::vector<int> SkinCatalog::listCarPrize{0,    600,  1000, 1500, 2000, 2500,
                                                 3000, 3000, 3500, 4500, 5500};
// The shop takes a car's printed price by card position but its cost by car id; the two agree only
// while entry i is i.
const std::vector<int> SkinCatalog::skinCar{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
const std::vector<int> SkinCatalog::defaultListSkinPrize{0,    200,  400,  600,  800,  1000,
                                                         1200, 1500, 1800, 2100, 2500, 2800,
                                                         3000, 3200, 3500, 4000, 5000, 6000};

// Zero prices are dropped and later ones move up: {0, 500, 0, 700} gives {0, 500, 700}, so
// positions no longer match skin ids.
std::vector<int> SkinCatalog::BuildListSkinPrize(const std::vector<int>& listPrize) {
  std::vector<int> out{0};
  for (int price : listPrize)
    if (price != 0) out.push_back(price);
  return out;
}

std::vector<int> SkinCatalog::LockedSkins(const UserConfig& user) {
  std::vector<int> out;
  for (int id = 1; id < kSkinCount; ++id) {
    if (std::find(std::begin(kNeverGiven), std::end(kNeverGiven), id) != std::end(kNeverGiven))
      continue;
    if (!user.CheckSkinUnlock(id)) out.push_back(id);
  }
  return out;
}

std::vector<int> SkinCatalog::LockedCars(const UserConfig& user) {
  std::vector<int> out;
  for (int id = 1; id < kCarCount; ++id)
    if (!user.CheckCarUnlock(id)) out.push_back(id);
  return out;
}

namespace {
// The empty test comes first because a draw needs at least one index; callers see -1.
int PickOne(const std::vector<int>& ids, engine::Random& random) {
  if (ids.empty()) return -1;
  return ids[static_cast<size_t>(random.Range(0, static_cast<int>(ids.size())))];
}
}  // namespace

int SkinCatalog::RandomLockedSkin(const UserConfig& user, engine::Random& random) {
  return PickOne(LockedSkins(user), random);
}

int SkinCatalog::RandomLockedCar(const UserConfig& user, engine::Random& random) {
  return PickOne(LockedCars(user), random);
}

}  // namespace game::skins
