// The settings popup (pause, banner, switches with their off-images, home through an
// interstitial, the home scene without home and resume) and the notice popup's kinds.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "shell/AudioManager.h"
#include "shell/GameData.h"
#include "ui/NoticePopup.h"
#include "ui/SettingPopup.h"
#include "ui/UiWorld.h"

using game::NoticePopup;
using game::SettingPopup;

namespace {

// Adds to the plain UI world what the settings popup acts on: an audio system whose group volumes
// can be read, the AudioManager, and a count of pause events. The notice tests further down need
// none of this and use UiWorld directly.
struct SettingsWorld : UiWorld {
  int pauses = 0;
  engine::AudioSystem* audio = nullptr;
  SettingsWorld() {
    audio = &engine::InstallAudio(*world, true);
    world->CreateGameObject("Audio").AddComponent<game::AudioManager>();
    // The handler captures this, so the counter it raises belongs to this very object; the tests
    // keep the world as a local and don't copy it.
    world->Get<game::EventDispatcher>()->Register(game::EventID::PauseGame,
                                                  [this](const std::any&) { ++pauses; }, {});
    Step(2);
  }
  // Returns the popup after two steps. As in the level list, a second opening is expected to give
  // the same object, so tests go on using their first reference.
  SettingPopup& Open() {
    auto* popup = dynamic_cast<SettingPopup*>(stack->Push("Popups/SettingPopup"));
    EXPECT_NE(popup, nullptr);
    Step(2);
    return *popup;
  }
};

}  // namespace

// The saved values are mixed, on, off, on, so a popup that showed one fixed state would fail. Here
// a switch is on when its setting is on, the opposite of the expanding strip, and the off-image
// shows just while the switch is off.
TEST(SettingPopup, OpeningPausesHidesTheBannerAndShowsTheSavedSwitches) {
  SettingsWorld w;
  auto& data = *game::GameData::I();
  data.SetSoundFX(true);
  data.SetMusic(false);
  data.SetVibrate(true);
  // The banner has to be up first, or finding it hidden after the opening would prove nothing.
  game::API::Instance()->ShowBanner(game::AnalyticID::BannerPosition::Bottom);
  auto& popup = w.Open();
  EXPECT_EQ(w.pauses, 1);
  EXPECT_FALSE(game::API::Instance()->bannerShowing());
  EXPECT_TRUE(popup.soundToggle->isOn);
  EXPECT_FALSE(popup.soundToggle->offGraphic->activeSelf());
  EXPECT_FALSE(popup.musicToggle->isOn);
  EXPECT_TRUE(popup.musicToggle->offGraphic->activeSelf());
  EXPECT_TRUE(popup.vibrateToggle->isOn);
  EXPECT_TRUE(popup.homeButton->gameObject().activeSelf()) << "a mode scene: home is offered";
  EXPECT_TRUE(popup.resumeButton->gameObject().activeSelf());
}

// Goes through the toggles themselves, so each change has to reach the stored setting through the
// popup's own listeners. Sound is also followed to the effects group's volume, 0 when off and 1
// when on again.
TEST(SettingPopup, EachSwitchStoresItsSettingAndShowsItsOffImage) {
  SettingsWorld w;
  auto& popup = w.Open();
  auto& data = *game::GameData::I();
  popup.soundToggle->SetIsOn(false);
  EXPECT_FALSE(data.SoundFX());
  EXPECT_TRUE(popup.soundToggle->offGraphic->activeSelf());
  EXPECT_FLOAT_EQ(w.audio->groupVolume(engine::AudioGroup::Effects), 0) << "effects are muted";
  popup.musicToggle->SetIsOn(false);
  EXPECT_FALSE(data.Music());
  popup.vibrateToggle->SetIsOn(false);
  EXPECT_FALSE(data.Vibrate());
  EXPECT_TRUE(popup.vibrateToggle->offGraphic->activeSelf());
  popup.soundToggle->SetIsOn(true);
  EXPECT_TRUE(data.SoundFX());
  EXPECT_FLOAT_EQ(w.audio->groupVolume(engine::AudioGroup::Effects), 1);
  // Saved in the record: a new opening shows them again.
  popup.Pop();
  w.Step(2);
  // Sound was switched back on and the other two were left off, so the new opening has to show on,
  // off, off.
  w.Open();
  EXPECT_TRUE(popup.soundToggle->isOn);
  EXPECT_FALSE(popup.musicToggle->isOn);
  EXPECT_FALSE(popup.vibrateToggle->isOn);
}

TEST(SettingPopup, HomeShowsTheBackHomeInterstitialThenFadesHomeAndResumeCloses) {
  SettingsWorld w;
  auto& popup = w.Open();
  int fades = w.transition().fadeCount;
  popup.homeButton->Press();
  // Time has to run before the checks, because the fade comes after the interstitial.
  w.Run(0.5);
  EXPECT_EQ(w.transition().fadeCount, fades + 1);
  EXPECT_EQ(w.transition().lastKind, game::eTypeTransition::ToHome);
  EXPECT_TRUE(w.transition().lastNewLevel);
  EXPECT_FALSE(popup.isOpen());

  w.Open();
  popup.resumeButton->Press();
  // No time runs between the press and this check: resume closes the popup at once, unlike the
  // level list's close button, which shrinks first.
  EXPECT_FALSE(popup.isOpen());
  EXPECT_EQ(w.transition().fadeCount, fades + 1) << "resume only closes";
}

// Builds a scene named MainMenu in the test's own data folder, loads it, and opens the popup
// there. The close button has to remain, since it is then the way out of the popup.
TEST(SettingPopup, InTheHomeSceneNeitherHomeNorResumeIsShown) {
  SettingsWorld w;
  namespace fs = std::filesystem;
  fs::path scenes = w.dataRoot / "scenes";
  // The scenes entry is a symbolic link. Its target is read before the link is removed, because
  // the loop below needs it to list the shipped scenes.
  fs::path shipped = fs::read_symlink(scenes);
  // Removes the link and not the folder behind it. A real folder of links takes its place, so the
  // extra scene file is written there and not into the shipped data.
  fs::remove(scenes);
  fs::create_directories(scenes);
  for (const auto& e : fs::directory_iterator(shipped))
    fs::create_symlink(e.path(), scenes / e.path().filename());
  std::ofstream(scenes / "9_MainMenu.json") << R"({"name": "MainMenu"})";
  // The scene file was added after the world was built, so the list of scenes is read again before
  // number 9, the prefix of the file's name, is loaded.
  w.world->scenes().Refresh();
  ASSERT_TRUE(w.world->scenes().LoadSceneNow(9));
  ASSERT_EQ(w.world->scenes().activeSceneName(), "MainMenu");
  auto& popup = w.Open();
  EXPECT_FALSE(popup.homeButton->gameObject().activeSelf());
  EXPECT_FALSE(popup.resumeButton->gameObject().activeSelf());
  EXPECT_TRUE(popup.closeBtn->gameObject().activeSelf());
}

// Takes the shipped popup as a template and overrides one switch at a time with a null off-image,
// so each error can only come from that switch.
TEST(SettingPopup, ASwitchWithoutItsOffImageIsALoadError) {
  SettingsWorld w;
  const std::pair<const char*, const char*> switches[] = {
      {"Music", "musicToggle"}, {"Sound", "soundToggle"}, {"Vibrate", "vibrateToggle"}};
  for (const auto& [node, field] : switches) {
    SCOPED_TRACE(node);
    std::ofstream(w.dataRoot / "ui/Fixtures/BareSettings.json") << R"({
      "template": "ui/Popups/SettingPopup",
      "children": [{"name": "Panel", "children": [
        {"name": ")" << node << R"(", "components": [{"type": "Toggle", "offGraphic": null}]}]}]})";
    // All three passes write the same fixture path, so the cache is emptied to make each load read
    // the new file.
    w.world->resources().ClearCache();
    auto placed = w.world->resources().Instantiate("ui/Fixtures/BareSettings");
    ASSERT_FALSE(placed);
    std::string error = placed.error().Describe();
    EXPECT_NE(error.find("ui/Fixtures/BareSettings"), std::string::npos) << error;
    // The message has to give the popup's field, such as musicToggle, and not just the node's
    // name, Music.
    EXPECT_NE(error.find(field), std::string::npos) << error;
  }
}

namespace {
// Parameters go by position: title, kind, amount, picture. It does not step the world, so the
// caller's own Step and Run calls account for all the time since the opening.
NoticePopup& OpenNotice(UiWorld& w, game::Params params) {
  auto* n = dynamic_cast<NoticePopup*>(w.stack->Push("Popups/NoticePopup", std::move(params)));
  EXPECT_NE(n, nullptr);
  return *n;
}
}  // namespace

// Kind 2 shows coins and diamonds together, while 3 and 4 share the group with the picture and
// differ in the label and the decline.
TEST(NoticePopup, EachKindShowsItsGroupsAndLabel) {
  struct Case {
    int kind;
    bool coin, diamond, other;
    const char* label;
  } cases[] = {{0, true, false, false, "CLAIM"},
               {1, false, true, false, "CLAIM"},
               {2, true, true, false, "CLAIM"},
               {3, false, false, true, "CLAIM"},
               {4, false, false, true, "GO TO CITY"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    UiWorld w;
    auto& n = OpenNotice(w, {std::string("YOU GOT"), c.kind, 100, std::string("Items/Chest")});
    w.Step(1);
    EXPECT_EQ(n.titleTxt->text, "YOU GOT");
    EXPECT_EQ(n.coinObj->activeSelf(), c.coin);
    EXPECT_EQ(n.diamondObj->activeSelf(), c.diamond);
    EXPECT_EQ(n.otherObj->activeSelf(), c.other);
    EXPECT_EQ(n.claimTxt->text, c.label);
    if (c.other) {
      EXPECT_EQ(n.iconOther->sprite, "Items/Chest");
    }
    EXPECT_FALSE(n.nothankObj->activeSelf());
    // One step and 1.9 s stay just short of the 2 s mark, and the next 0.2 s goes past it. Kinds 0
    // to 3 still have to hide the decline then.
    w.Run(1.9);
    EXPECT_FALSE(n.nothankObj->activeSelf());
    w.Run(0.2);
    EXPECT_EQ(n.nothankObj->activeSelf(), c.kind == 4) << "only an area offers the decline, at 2 s";
  }
}

// Each parameter falls back on its own: a bad title becomes empty and a bad kind becomes Coin. In
// the last case the title "T" is kept although kind 9 is refused.
TEST(NoticePopup, MissingOrMistypedParametersShowAnEmptyCoinNotice) {
  struct Case {
    game::Params params;
    std::string title;
  } cases[] = {{{}, ""},                         // nothing at all
               {{42, std::string("four")}, ""},  // a number for the title, text for the kind
               {{std::string("T"), 9}, "T"}};    // a kind that does not exist
  for (const Case& c : cases) {
    UiWorld w;
    // Capturing begins before the opening, so errors logged while the parameters are read are
    // counted too.
    engine::LogCapture log;
    auto& n = OpenNotice(w, c.params);
    w.Step(2);
    EXPECT_EQ(n.titleTxt->text, c.title);
    EXPECT_EQ(n.kind, game::eTypeNotice::Coin);
    EXPECT_TRUE(n.coinObj->activeSelf());
    EXPECT_FALSE(n.otherObj->activeSelf());
    EXPECT_EQ(n.claimTxt->text, "CLAIM");
    EXPECT_EQ(log.CountErrors(), 0);
  }
}

// The order matters: the press only starts the shrink, the mode stays PullThePin meanwhile, and
// the change to Map comes once the popup has closed.
TEST(NoticePopup, GoToCityHidesTheBannerAndLoadsTheCityAfterTheClose) {
  UiWorld w;
  game::API::Instance()->ShowBanner(game::AnalyticID::BannerPosition::Bottom);
  auto& n = OpenNotice(w, {std::string("UNLOCK NEW AREA"), 4, 0, std::string("Decor/Area/1")});
  w.Run(0.6);
  n.nextButton->Press();
  EXPECT_TRUE(n.isOpen()) << "it shrinks first";
  EXPECT_EQ(w.gm().currentModeGame, game::eModeGame::PullThePin);
  // Long enough for the shrink to end and for the city to follow.
  w.Run(0.6);
  EXPECT_FALSE(n.isOpen());
  EXPECT_FALSE(game::API::Instance()->bannerShowing());
  EXPECT_EQ(w.gm().currentModeGame, game::eModeGame::Map);

  // Declined, nothing follows.
  UiWorld other;
  auto& declined = OpenNotice(other, {std::string("UNLOCK NEW AREA"), 4, 0, std::string("")});
  // Past 2 s the decline is on show, so it is pressed when a player could press it.
  other.Run(2.1);
  declined.noThanksButton->Press();
  other.Run(0.6);
  EXPECT_FALSE(declined.isOpen());
  // The same 0.6 s that brought the city after the accepting press leaves the mode unchanged here.
  EXPECT_EQ(other.gm().currentModeGame, game::eModeGame::PullThePin);
}
