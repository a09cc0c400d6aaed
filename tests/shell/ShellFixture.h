#pragma once
// A world with the shell's platform links on a real settings database in a temporary folder,
// and the scene singletons the progress store talks to.

#include <memory>

#include "engine/core/World.h"
#include "engine/platform/SaveGameManager.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SqliteDatabase.h"
#include "shell/GameData.h"
#include "shell/GameManager.h"
#include "shell/PlatformAccess.h"
#include "shell/RemoteConfigStore.h"
#include "shell/ShellComponents.h"
#include "shell/UserConfig.h"
#include "support/TestSupport.h"

struct ShellWorld {
  testing_support::TempDir dir;
  std::unique_ptr<engine::SqliteDatabase> db;
  std::unique_ptr<engine::SettingsStore> settings;
  std::unique_ptr<engine::SaveGameManager> saves;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<game::UserConfig> user;  // a fresh progress store per test, and per restart

  ShellWorld() { Open(); }

  // (Re)opens the database file, as a restart of the program would.
  void Open() {
    world.reset();
    saves.reset();
    settings.reset();
    db.reset();
    std::string error;
    db = engine::SqliteDatabase::Open(dir.path() / "settings.db", &error);
    settings = std::make_unique<engine::SettingsStore>(*db);
    saves = std::make_unique<engine::SaveGameManager>(*db);
    world = std::make_unique<engine::World>();
    game::RegisterShellComponents(world->registry());
    auto& links = world->AddSystem<game::PlatformLinks>();
    links.settings = settings.get();
    links.saves = saves.get();
    user = std::make_unique<game::UserConfig>();
    user->Attach(*settings);
  }
  // The shell objects of the start-up scene (without the configuration race running).
  game::RemoteConfigStore& Config() {
    if (!game::RemoteConfigStore::Instance())
      world->CreateGameObject("RemoteConfig").AddComponent<game::RemoteConfigStore>();
    return *game::RemoteConfigStore::Instance();
  }
  game::GameManager& Manager() {
    if (!game::GameManager::Instance()) {
      auto& go = world->CreateGameObject("GameManager");
      go.AddComponent<game::GameManager>();
    }
    return *game::GameManager::Instance();
  }
  game::GameData& Data() {
    if (!game::GameData::I()) world->CreateGameObject("GameData").AddComponent<game::GameData>();
    return *game::GameData::I();
  }
};
