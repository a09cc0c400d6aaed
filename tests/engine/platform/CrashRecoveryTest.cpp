// Writes from a child process that is killed with SIGKILL at random moments, then checks
// that every write the child had reported as done is still there and the file is sound.
// Each run draws new kill moments; the seed is printed, and TT_CRASH_SEED=N draws the same
// waits again.
#include <cstdlib>
#include <map>
#include <random>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Debug.h"
#include "engine/platform/SaveGameManager.h"
#include "engine/platform/SettingsStore.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {
// A thousand kills in the normal build. Under AddressSanitizer a thousand took 89 s, nearly
// half of all its test time; 200 random kills there still land in every phase of a write.
constexpr int kKills = testing_support::kAddressSanitizer ? 200 : 1000;
constexpr int kKeys = 16;

struct Ack {
  int32_t key;
  int32_t value;
};

// The child: writes increasing values from `base` and reports each finished write on `fd`.
[[noreturn]] void RunWriter(const std::filesystem::path& file, bool records, int32_t base, int fd) {
  std::string error;
  auto db = SqliteDatabase::Open(file, &error);
  if (!db) _exit(3);
  SettingsStore settings(*db);
  SaveGameManager saves(*db);
  for (int32_t v = base;; ++v) {
    int32_t key = v % kKeys;
    if (records) {
      std::string json =
          nlohmann::json{{"seq", v}, {"pad", std::string(200 + v % 300, 'p')}}.dump();
      if (!saves.WriteRecord("Record" + std::to_string(key), json, true)) _exit(4);
    } else {
      settings.SetInt("Key" + std::to_string(key), v);
      if (!settings.healthy()) _exit(4);
    }
    Ack a{key, v};
    if (write(fd, &a, sizeof a) != sizeof a) _exit(5);
  }
}

struct Counts {
  int primary = 0, backup = 0, defaults = 0;
};

uint32_t KillSeed() {
  if (const char* fixed = std::getenv("TT_CRASH_SEED"))
    return uint32_t(std::strtoul(fixed, nullptr, 10));
  return std::random_device{}();
}

Counts RunKills(bool records) {
  testing_support::TempDir dir;
  auto file = dir.path() / "settings.db";
  uint32_t seed = KillSeed();
  std::printf("%d kills, seed %u (TT_CRASH_SEED=%u draws the same waits again)\n", kKills, seed,
              seed);
  SCOPED_TRACE("TT_CRASH_SEED=" + std::to_string(seed));
  std::mt19937 rng(seed);
  std::map<int32_t, int32_t> acked;  // key -> last acknowledged value
  Counts counts;
  Debug::SetEchoToStderr(false);
  for (int round = 0; round < kKills; ++round) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    int32_t base = round * 1000;
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      RunWriter(file, records, base, fds[1]);
    }
    close(fds[1]);
    // Let it finish a random number of writes (often none), then kill it mid-way.
    int wanted = std::uniform_int_distribution<int>(0, 6)(rng);
    for (int i = 0; i < wanted; ++i) {
      Ack a;
      if (read(fds[0], &a, sizeof a) != sizeof a) break;
      acked[a.key] = a.value;
    }
    usleep(std::uniform_int_distribution<int>(0, 400)(rng));
    kill(pid, SIGKILL);
    // Acks already in the pipe are writes the child finished before it died.
    Ack a;
    while (read(fds[0], &a, sizeof a) == sizeof a) acked[a.key] = a.value;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer failed by itself at kill " << round;

    std::string error;
    auto db = SqliteDatabase::Open(file, &error);
    EXPECT_TRUE(db) << error;
    if (!db) break;
    EXPECT_EQ(db->IntegrityCheck(), "ok") << "after kill " << round;
    SettingsStore settings(*db);
    SaveGameManager saves(*db);
    for (int32_t key = 0; key < kKeys; ++key) {
      auto it = acked.find(key);
      int32_t found = -1;
      if (records) {
        auto loaded = saves.ReadRecord("Record" + std::to_string(key));
        if (loaded.source == SaveSource::Primary) ++counts.primary;
        if (loaded.source == SaveSource::Backup) ++counts.backup;
        if (loaded.source == SaveSource::Defaults) ++counts.defaults;
        if (!loaded.text.empty()) found = nlohmann::json::parse(loaded.text)["seq"].get<int32_t>();
      } else {
        bool has = settings.HasKey("Key" + std::to_string(key));
        found = settings.GetInt("Key" + std::to_string(key), -1);
        if (has)
          ++counts.primary;
        else
          ++counts.defaults;
      }
      // A write may have landed without its ack reaching us; never an older value.
      if (it != acked.end()) {
        EXPECT_GE(found, it->second) << "key " << key << " lost after kill " << round;
        it->second = found;
      } else if (found >= 0) {
        acked[key] = found;
      }
    }
    if (::testing::Test::HasFailure()) break;
  }
  Debug::SetEchoToStderr(true);
  return counts;
}
}  // namespace

TEST(CrashRecovery, SettingsSurviveAThousandKills) {
  Counts c = RunKills(false);
  std::printf("settings: %d kills; key reads from the store %d, from defaults %d\n", kKills,
              c.primary, c.defaults);
  EXPECT_GT(c.primary, 0);
}

TEST(CrashRecovery, SaveRecordsSurviveAThousandKills) {
  Counts c = RunKills(true);
  std::printf("save records: %d kills; record loads from primary %d, backup %d, defaults %d\n",
              kKills, c.primary, c.backup, c.defaults);
  EXPECT_GT(c.primary, 0);
}
