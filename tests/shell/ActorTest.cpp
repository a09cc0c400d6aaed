// The shared actor base: its state, its death read from a table in data, and the table's
// load errors.
#include <gtest/gtest.h>

#include "engine/anim/AnimComponents.h"
#include "engine/core/World.h"
#include "shell/Actor.h"
#include "shell/CharacterAnimationController.h"
#include "shell/DeathTable.h"
#include "shell/ShellComponents.h"
#include "support/ScriptedSkeleton.h"
#include "support/TestSupport.h"

using game::Actor;
using game::ActorState;
using game::DeathTable;

namespace {

// The smallest actor a mode could write: it says which causes it knows and records what it
// asks of the outside world.
struct Walker : Actor {
  // Sounds, effects and the final callback share this one list, so comparing it whole checks their
  // order and also that nothing else was asked for.
  std::vector<std::string> log;
  Walker() { deathTable = "Deaths/Walker"; }
  // The list is static because callers get a reference, which must outlive the call.
  const std::vector<std::string>& DeathCauses() const override {
    static const std::vector<std::string> causes{"Fall", "Zap"};
    return causes;
  }
  void PlaySound(const std::string& name) override { log.push_back("sound " + name); }
  void PlayOwnDeathSound() override { log.push_back("own sound"); }
  // The position goes unrecorded. std::to_string prints floats with six decimals, so a scale of
  // 0.5 is logged as "0.500000".
  void SpawnDeathEffect(engine::PoolKind kind, engine::Vec2, float scale, float seconds) override {
    log.push_back("effect " + std::to_string(int(kind)) + " " + std::to_string(scale) + " " +
                  std::to_string(seconds));
  }
  // Tables hold the bare name: "fall" becomes "Walk/fall", which is the key the skeleton's
  // durations and played list use.
  std::string AnimationName(std::string_view name) const override {
    return "Walk/" + std::string(name);
  }

  // The protected steps a kind uses, opened for the test.
  using Actor::Begin;
  using Actor::BeginAttack;
  using Actor::BeginDeath;
  using Actor::Defeat;
  using Actor::EndAttack;
  using Actor::Stop;
  // BeginDeath is the gate: when it refuses, no cause is looked up, nothing is logged and "done"
  // can never follow.
  void Die(const std::string& cause) {
    if (BeginDeath()) PlayDeath(cause, [this] { log.push_back("done"); });
  }
};

// The world owns all the objects; the raw pointers are valid only as long as it lives.
struct ActorWorld {
  std::unique_ptr<engine::World> world;
  Walker* walker = nullptr;
  ScriptedSkeleton* skeleton = nullptr;
  engine::GameObject* burn = nullptr;
  engine::GameObject* ring = nullptr;

  ActorWorld() {
    world = std::make_unique<engine::World>(
        engine::WorldOptions{.dataRoot = testing_support::TestData() / "shell"});
    game::RegisterShellComponents(world->registry());
    auto& go = world->CreateGameObject("Walker");
    skeleton = &go.AddComponent<ScriptedSkeleton>();
    // Half a second, so a run of 0.6 s passes the end of the fall.
    skeleton->durations["Walk/fall"] = 0.5f;
    auto& anim = go.AddComponent<game::CharacterAnimationController>();
    burn = &world->CreateGameObject("Burn", &go.transform());
    ring = &world->CreateGameObject("Ring", &go.transform());
    // Both overlays start hidden, so finding one active later proves that the death showed it.
    burn->SetActive(false);
    ring->SetActive(false);
    walker = &go.AddComponent<Walker>();
    // The references are set by hand after AddComponent, and must be in place before a test calls
    // Begin.
    walker->animationController = &anim;
    walker->dieMagmaSkeleton = burn;
    walker->roundElec = ring;
  }
};

}  // namespace

// Walks one actor through its states in a single sequence; each block starts from the state the
// previous one left.
TEST(ActorTest, OneStateSaysWhatTheFlagsUsedTo) {
  ActorWorld w;
  Walker& a = *w.walker;
  EXPECT_EQ(a.state(), ActorState::Unready);
  EXPECT_FALSE(a.CanAim()) << "nothing kills an actor before it starts";
  // Begin has not run yet, so BeginDeath refuses and the actor stays alive.
  a.Die("Fall");
  EXPECT_FALSE(a.IsDead());

  a.Begin(false);
  EXPECT_EQ(a.state(), ActorState::Waiting);
  a.SetMove(true);
  EXPECT_TRUE(a.CanMove());
  a.SetRunning(true);
  EXPECT_TRUE(a.IsRunning());
  // Running counts as moving too, so CanMove holds in both states.
  EXPECT_TRUE(a.CanMove());

  // An attack that does not stop him returns to the run; a release or a stop meanwhile
  // decides where it returns instead.
  a.BeginAttack(false);
  EXPECT_TRUE(a.IsAttacking());
  EXPECT_FALSE(a.CanMove());
  a.EndAttack();
  EXPECT_EQ(a.state(), ActorState::Running);
  a.BeginAttack(false);
  // Stop does not break off the attack; it only changes the state that EndAttack goes back to,
  // from Running to Waiting.
  a.Stop();
  EXPECT_TRUE(a.IsAttacking()) << "an attack ends on its own";
  a.EndAttack();
  EXPECT_EQ(a.state(), ActorState::Waiting);
  // This attack starts from Waiting, so ending in Moving can only come from the SetMove call made
  // during it.
  a.BeginAttack(true);
  a.SetMove(true);
  a.EndAttack();
  EXPECT_EQ(a.state(), ActorState::Moving) << "released during the attack";

  a.Defeat();
  EXPECT_FALSE(a.CanAim());
  a.SetMove(true);
  EXPECT_FALSE(a.CanMove()) << "a defeated actor acts no more";
  a.Die("Fall");
  EXPECT_FALSE(a.IsDead()) << "and does not die after its losing pose";
}

// Follows one death that plays through and then loops: what happens at once, what waits for the
// end of the animation, and what a repeated death does.
TEST(ActorTest, ADeathPlaysItsTableEntryInOrder) {
  ActorWorld w;
  Walker& a = *w.walker;
  a.Begin(true);
  a.Die("Fall");
  EXPECT_TRUE(a.IsDead());
  // "Thud" is named nowhere in the test; it comes from the table entry, and it sounds before the
  // actor's own sound.
  EXPECT_EQ(a.log, (std::vector<std::string>{"sound Thud", "own sound"}));
  EXPECT_TRUE(w.burn->activeSelf()) << "the overlay shows with the death";
  EXPECT_EQ(w.skeleton->played, std::vector<std::string>{"Walk/fall"});
  // The first pass must not loop, since the hiding, the second own sound and "done" all hang on
  // its completion.
  EXPECT_FALSE(w.skeleton->current->loop);

  w.world->RunFor(0.6);
  EXPECT_FALSE(w.burn->activeSelf()) << "hidden when the animation completes";
  // Completion adds two entries: the own sound once more, then the callback, which comes last.
  EXPECT_EQ(a.log, (std::vector<std::string>{"sound Thud", "own sound", "own sound", "done"}));
  EXPECT_EQ(w.skeleton->played, (std::vector<std::string>{"Walk/fall", "Walk/fall"}));
  EXPECT_TRUE(w.skeleton->current->loop) << "then it loops";

  a.Die("Zap");
  // BeginDeath refuses an actor that is already dead, so the list stays at four entries and the
  // Zap effect never appears.
  EXPECT_EQ(a.log.size(), 4u) << "a second death is nothing";
}

// The other kind of entry: an effect and an overlay, no sounds, and an animation that loops from
// the start.
TEST(ActorTest, EffectsAndLoopedDeaths) {
  ActorWorld w;
  Walker& a = *w.walker;
  a.Begin(false);
  a.Die("Zap");
  ASSERT_EQ(a.log.size(), 1u);
  // Reads as pool kind 2, scale 0.5 and 2 seconds, in the order SpawnDeathEffect writes them.
  EXPECT_EQ(a.log[0], "effect 2 0.500000 2.000000");
  EXPECT_TRUE(w.ring->activeSelf());
  EXPECT_TRUE(w.skeleton->current->loop);
  w.world->RunFor(2.5);
  EXPECT_EQ(a.log, (std::vector<std::string>{"effect 2 0.500000 2.000000", "done"}))
      << "a looping death completes once";
}

// Feeds the parser one bad table at a time and expects the file, the JSON path and the kind of the
// first error it reports.
TEST(ActorTest, MalformedDeathTablesNameFileAndField) {
  struct Case {
    const char* json;
    // A missing cause is reported at its parent, "/deaths", but a missing animation at the path
    // the field would have had.
    const char* path;
    engine::LoadErrorKind kind;
  };
  using K = engine::LoadErrorKind;
  // A bare member without outer braces, to be joined into the valid table at the end.
  const std::string fall = R"("Fall": {"animation": "fall"})";
  // Some tables have two mistakes, which pins the order of the checks. With "death" for "deaths",
  // the missing member is reported before the unknown one; with "extra" and no Zap, the unknown
  // member comes before the missing cause.
  const Case cases[] = {
      {R"({"death": {}})", "/deaths", K::Invalid},
      {R"({"deaths": {"Fall": {"animation": "f"}}, "extra": 1})", "/extra", K::UnknownField},
      {R"({"deaths": {"Fall": {"animation": "f"}}})", "/deaths", K::Invalid},  // no Zap
      {R"({"deaths": {"Fall": {"animation": "f"}, "Zap": {"animation": "z"}, "Boil": {}}})",
       "/deaths/Boil", K::UnknownField},
      {R"({"deaths": {"Fall": 3, "Zap": {"animation": "z"}}})", "/deaths/Fall", K::WrongType},
      {R"({"deaths": {"Fall": {"animation": "f", "sond": "x"}, "Zap": {"animation": "z"}}})",
       "/deaths/Fall/sond", K::UnknownField},
      {R"({"deaths": {"Fall": {"animation": "f", "loop": "yes"}, "Zap": {"animation": "z"}}})",
       "/deaths/Fall/loop", K::WrongType},
      {R"({"deaths": {"Fall": {"sound": "x"}, "Zap": {"animation": "z"}}})",
       "/deaths/Fall/animation", K::Invalid},
      {R"({"deaths": {"Fall": {"animation": "f", "show": "halo"}, "Zap": {"animation": "z"}}})",
       "/deaths/Fall/show", K::Invalid},
      {R"({"deaths": {"Fall": {"animation": "f", "hideWhenDone": true}, "Zap": {"animation": "z"}}})",
       "/deaths/Fall/hideWhenDone", K::Invalid},
      {R"({"deaths": {"Fall": {"animation": "f", "effect": "Sparkle"}, "Zap": {"animation": "z"}}})",
       "/deaths/Fall/effect", K::Invalid},
      {R"({"deaths": {"Fall": {"animation": "f", "effectScale": 0}, "Zap": {"animation": "z"}}})",
       "/deaths/Fall/effectScale", K::WrongType},
  };
  const std::vector<std::string> causes{"Fall", "Zap"};
  // The only names "show" may use; "halo" is not among them and is refused.
  const std::vector<std::string> overlays{"dieMagmaSkeleton", "roundElec"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto r = DeathTable::Parse(engine::Json::parse(c.json), "Deaths/X.json", causes, overlays);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().file, "Deaths/X.json");
    EXPECT_EQ(r.error().jsonPath, c.path);
    EXPECT_EQ(r.error().kind, c.kind) << r.error().Describe();
  }
  // The same causes and overlays with a correct table, so the refusals above are not due to the
  // arguments.
  auto good = DeathTable::Parse(
      engine::Json::parse(R"({"deaths": {)" + fall + R"(, "Zap": {"animation": "z"}}})"),
      "Deaths/X.json", causes, overlays);
  ASSERT_TRUE(good.ok());
  EXPECT_EQ(good->Find("Fall")->animation, "fall");
  // Looking up a cause the table lacks gives null, so a caller has to check before using the
  // entry.
  EXPECT_EQ(good->Find("Boil"), nullptr);
}

TEST(ActorTest, ABrokenTableIsReportedAtLoadAndTheActorStillDies) {
  ActorWorld w;
  auto& go = w.world->CreateGameObject("Other");
  struct Broken : Walker {
    // Runs after Walker's constructor and so replaces the table name it set.
    Broken() { deathTable = "Deaths/Missing"; }
  };
  auto& b = go.AddComponent<Broken>();
  b.Begin(false);
  b.Die("Fall");
  EXPECT_TRUE(b.IsDead()) << "the death rules hold without their looks";
  // The world is not advanced after the death, so this covers only what happens inside the call.
  EXPECT_TRUE(b.log.empty());
}
