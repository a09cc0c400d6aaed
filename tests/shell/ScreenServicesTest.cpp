// The screen services: the screen stack (open, reopen from the cache, parameters, close,
// clear, scene changes, bad templates), single-instance screens, the parameter list's typed
// getters, toasts, the page switcher, and every shipped screen identifier.
#include <any>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasComponents.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Text.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "shell/BaseUIMenu.h"
#include "shell/CanvasManager.h"
#include "shell/Params.h"
#include "shell/ResultButtons.h"
#include "shell/ShellComponents.h"
#include "shell/ShellPlatformComponents.h"
#include "shell/SingletonUI.h"
#include "shell/ToastMgr.h"
#include "shell/UIManager.h"
#include "shell/eModeGame.h"
#include "support/TestSupport.h"

using namespace game;
using engine::Vec2;

namespace {

// A screen that remembers what it was opened with.
class RecordingMenu : public BaseUIMenu {
 public:
  // Running totals over the object's whole life. A reopened screen is the same object, so a second
  // opening shows as inits == 2 and not as a new counter at 1.
  int inits = 0, closes = 0;
  int level = -1;
  std::string title;
  void Init(const Params& p) override {
    // The base Init runs first, then the parameters are copied out. The defaults -1 and "none"
    // mark what was not passed: {3, "Hello"} gives 3 and "Hello", {7} gives 7 and "none", and no
    // list gives both defaults.
    BaseUIMenu::Init(p);
    ++inits;
    level = p.GetInt(0, -1);
    title = p.GetString(1, "none");
  }
  template <class B>
  static void Reflect(B& b) {
    // Adds no fields of its own, but must forward to the base so that "closeButtons" in the
    // template is accepted for this type.
    BaseUIMenu::Reflect(b);
  }

 protected:
  void OnClosed() override { ++closes; }
};

// Passes itself as the template argument, so Instance() is kept for this type alone and returns a
// SoloMenu.
class SoloMenu : public SingletonUI<SoloMenu> {
 public:
  template <class B>
  static void Reflect(B& b) {
    BaseUIMenu::Reflect(b);
  }
};

// The root stretches over its whole parent. The 200 by 200 Close button gives no anchors or
// position, so the tap test counts on the defaults placing it in the middle of the screen.
const char* kMenu = R"({ "name": "Menu", "components": [
  { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
  { "type": "RecordingMenu", "closeButtons": ["Close"] } ],
  "children": [ { "name": "Close", "components": [
    { "type": "RectTransform", "sizeDelta": [200, 200] }, { "type": "Image" }, { "type": "Button" } ] } ] })";

// A world with a canvas and a screen stack, running on templates in a temporary folder. The folder
// is declared before the world, so it is destroyed after it. The canvas and stack pointers are
// borrowed from the world and die with it.
struct StackWorld {
  testing_support::TempDir dir;
  std::unique_ptr<engine::World> world;
  engine::CanvasSystem* canvas = nullptr;
  CanvasManager* stack = nullptr;

  StackWorld() {
    dir.Write("ui/MainUI/Home.json", kMenu);
    dir.Write("ui/Popups/Win.json", kMenu);
    dir.Write("ui/Popups/Lose.json", kMenu);
    // No rectangle and no close button: this screen is closed from code.
    dir.Write("ui/Popups/Solo.json",
              R"({ "name": "Solo", "components": [ { "type": "SoloMenu" } ] })");
    // A readable template without a menu component, for the error case where the file loads but
    // cannot be a screen.
    dir.Write("ui/Popups/Plain.json",
              R"({ "name": "Plain", "components": [ { "type": "Image" } ] })");
    // Two scenes, loaded by the numbers 0 and 1 in the scene change test.
    dir.Write("scenes/0_A.json", R"({ "name": "A" })");
    dir.Write("scenes/1_B.json", R"({ "name": "B" })");
    engine::WorldOptions o;
    o.dataRoot = dir.path();
    world = std::make_unique<engine::World>(o);
    // Templates name their components by string, so each type used above must be registered before
    // the first screen is opened.
    engine::RegisterCanvasComponents(world->registry());
    RegisterShellComponents(world->registry());
    RegisterShellPlatformComponents(world->registry());
    world->registry().Register<RecordingMenu>("RecordingMenu");
    world->registry().Register<SoloMenu>("SoloMenu");
    canvas = &world->AddSystem<engine::CanvasSystem>(nullptr);
    // Fixes the screen centre at (540, 960), the point the close button test taps.
    canvas->SetScreenSize({1080, 1920});
    stack = &world->AddSystem<CanvasManager>(*world);
  }
  // Gives null for a null menu or another type, so callers assert on the result before reading its
  // counters.
  RecordingMenu* Rec(BaseUIMenu* m) { return dynamic_cast<RecordingMenu*>(m); }
};

}  // namespace

TEST(ScreenStack, OpensWithParamsAndReopensTheCachedInstance) {
  StackWorld w;
  EXPECT_EQ(CanvasManager::Instance(), w.stack);
  // The folder ends in a slash and the identifier has no extension: "ui/" and "MainUI/Home" lead
  // to ui/MainUI/Home.json.
  auto* home = w.Rec(w.stack->Init("ui/", "MainUI/Home", {3, std::string("Hello")}));
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->inits, 1);
  EXPECT_EQ(home->level, 3);
  EXPECT_EQ(home->title, "Hello");
  EXPECT_EQ(home->identifier(), "MainUI/Home");
  EXPECT_TRUE(home->isOpen());

  auto* win = w.Rec(w.stack->Push("Popups/Win", {7}));
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(w.stack->Top(), win);
  // Popups sit above screens whatever the order of opening.
  auto* again = w.Rec(w.stack->Init("", "MainUI/Home"));
  EXPECT_EQ(again, home);
  EXPECT_EQ(home->inits, 2);
  EXPECT_EQ(home->level, -1);  // no parameters this time
  EXPECT_EQ(home->title, "none");
  EXPECT_EQ(w.stack->folder(), "ui/");  // an empty folder keeps the remembered one
  // Home was opened last, yet Win must stay in front. The order is read from the parents, because
  // the two screens sit under different ones.
  EXPECT_GT(win->transform().parent()->GetSiblingIndex(),
            home->transform().parent()->GetSiblingIndex());

  win->Pop();
  EXPECT_FALSE(win->isOpen());
  EXPECT_EQ(win->closes, 1);
  // Closing only hides the object. The pointer stays valid, which the reopening below depends on.
  EXPECT_FALSE(win->gameObject().activeSelf());
  EXPECT_EQ(w.stack->OpenMenus(), (std::vector<BaseUIMenu*>{home}));
  // Reopening shows the same object again, with a fresh Init.
  auto* win2 = w.Rec(w.stack->Push("Popups/Win", {8}));
  EXPECT_EQ(win2, win);
  EXPECT_EQ(win->inits, 2);
  EXPECT_EQ(win->level, 8);
  // Checks the parents too, since an active screen under an inactive parent would still be
  // invisible.
  EXPECT_TRUE(win->gameObject().activeInHierarchy());
}

TEST(ScreenStack, CloseButtonTapPopsThePopup) {
  StackWorld w;
  auto* win = w.stack->Push("Popups/Win");
  ASSERT_NE(win, nullptr);
  w.world->StepHeadless();
  Vec2 centre{540, 960};
  // Press and release are two separate calls at the same point; the popup is checked only after
  // both.
  w.canvas->ProcessPointer({centre, true, true, false});
  w.canvas->ProcessPointer({centre, false, false, true});
  EXPECT_FALSE(win->isOpen());
  EXPECT_EQ(w.stack->Top(), nullptr);
}

TEST(ScreenStack, ClearingForgetsClosedScreensThenEverything) {
  StackWorld w;
  auto* home = w.stack->Init("ui/", "MainUI/Home");
  auto* win = w.stack->Push("Popups/Win");
  auto* lose = w.stack->Push("Popups/Lose");
  lose->Pop();
  // These references turn false once their object is destroyed, so they can be tested after the
  // clearing, when a raw pointer would dangle.
  engine::Ref<BaseUIMenu> homeRef(home), winRef(win), loseRef(lose);

  w.stack->ClearAllCacheUI();
  // The checks come after a full frame, so they hold whether objects go at once or at the end of
  // the frame.
  w.world->StepHeadless();
  EXPECT_TRUE(homeRef);
  EXPECT_TRUE(winRef);
  EXPECT_FALSE(loseRef);  // closed and cached: gone
  EXPECT_EQ(w.stack->Find("Popups/Lose"), nullptr);
  // With the cached copy forgotten, this has to build the popup from its template again.
  auto* lose2 = w.stack->Push("Popups/Lose");
  EXPECT_NE(lose2, nullptr);

  w.stack->ClearAllUI();
  w.world->StepHeadless();
  EXPECT_FALSE(homeRef);
  EXPECT_FALSE(winRef);
  EXPECT_TRUE(w.stack->OpenMenus().empty());
  EXPECT_EQ(w.stack->Find("MainUI/Home"), nullptr);
}

TEST(ScreenStack, SceneChangeClosesEveryScreenButKeepsTheStack) {
  StackWorld w;
  // Loads a first scene before any screen opens, so that loading scene 1 below is a real change
  // with screens on show.
  ASSERT_TRUE(w.world->scenes().LoadSceneNow(0));
  engine::Ref<BaseUIMenu> home(w.stack->Init("ui/", "MainUI/Home"));
  engine::Ref<BaseUIMenu> win(w.stack->Push("Popups/Win"));
  engine::Ref<engine::GameObject> root(&w.stack->Root());
  ASSERT_TRUE(w.world->scenes().LoadSceneNow(1));
  w.world->StepHeadless();
  EXPECT_FALSE(home);
  EXPECT_FALSE(win);
  EXPECT_TRUE(root);  // the stack's own canvas survives
  EXPECT_NE(w.stack->Push("Popups/Win"), nullptr);
}

TEST(ScreenStack, BadIdentifiersLogOneErrorAndLeaveNothingBehind) {
  StackWorld w;
  // Makes sure the stack's own canvas exists before the first count. If a failing Push created it,
  // the object total would rise and look like a leftover.
  w.stack->Root();
  // A missing file, a template without a menu, and an identifier that climbs out of the folder.
  // The second field is a piece of text the log must contain.
  struct Case {
    const char* id;
    const char* error;
  } cases[] = {
      {"Popups/Missing", "Popups/Missing"},
      {"Popups/Plain", "has no BaseUIMenu"},
      {"../Popups/Win", "Popups/Win"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Taken anew for each case and compared after a frame, so a half-built screen that was not
    // removed shows up as a higher total.
    size_t before = w.world->objects().size();
    engine::LogCapture log;
    EXPECT_EQ(w.stack->Push(c.id), nullptr);
    EXPECT_TRUE(log.Contains(c.error));
    EXPECT_GE(log.CountErrors(), 1);
    w.world->StepHeadless();
    EXPECT_EQ(w.world->objects().size(), before);
  }
}

TEST(ScreenStack, SingleInstanceScreenIsReachableWhileAlive) {
  StackWorld w;
  EXPECT_EQ(SoloMenu::Instance(), nullptr);
  auto* solo = w.stack->Push("Popups/Solo");
  EXPECT_EQ(SoloMenu::Instance(), solo);
  solo->Pop();
  EXPECT_EQ(SoloMenu::Instance(), solo);  // hidden, cached, still the instance
  w.stack->ClearAllUI();
  w.world->StepHeadless();
  EXPECT_EQ(SoloMenu::Instance(), nullptr);
}

TEST(ScreenParams, TypedGettersGiveTheDefaultOnAMismatch) {
  // One value for each kind of conversion, at positions 0 to 6. The empty value at the end still
  // counts towards the size, although Has(6) is false.
  Params p{5, 2.5f, std::string("text"), "literal", true, eModeGame::Racing, std::any{}};
  EXPECT_EQ(p.size(), 7u);
  EXPECT_EQ(p.GetInt(0), 5);
  EXPECT_FLOAT_EQ(p.GetFloat(0), 5.0f);  // integer to float
  EXPECT_EQ(p.GetInt(1), 2);             // float to integer truncates
  EXPECT_EQ(p.GetString(2), "text");
  EXPECT_EQ(p.GetString(3), "literal");  // a C string reads as text
  EXPECT_TRUE(p.GetBool(4));
  EXPECT_EQ(p.Get<eModeGame>(5), eModeGame::Racing);
  EXPECT_EQ(p.GetInt(5, -1), -1);  // a stored enum is its own type
  EXPECT_EQ(p.Get<eModeGame>(0, eModeGame::None), eModeGame::Racing);  // 5 is Racing
  // Mismatches and missing positions.
  EXPECT_EQ(p.GetInt(2, -1), -1);     // text is not a number
  EXPECT_FALSE(p.GetBool(0, false));  // a number is not a bool
  EXPECT_EQ(p.GetInt(4, -1), -1);     // nor a bool a number
  EXPECT_EQ(p.GetString(0, "dflt"), "dflt");
  EXPECT_EQ(p.GetInt(6, 9), 9);   // an empty value
  EXPECT_EQ(p.GetInt(99, 9), 9);  // past the end
  EXPECT_FALSE(p.Has(6));
  EXPECT_EQ(Params{}.GetFloat(0, 1.5f), 1.5f);
}

TEST(Toasts, ShowStackAndDismissThemselves) {
  StackWorld w;
  int done = 0;
  ToastMgr::Show("Not Enough Coin", [&] { ++done; });
  ASSERT_NE(ToastMgr::Instance(), nullptr);
  ToastMgr::Show("Coming Soon");
  EXPECT_EQ(ToastMgr::Instance()->Showing(),
            (std::vector<std::string>{"Not Enough Coin", "Coming Soon"}));
  // Toasts never block the pointer.
  w.world->RunFor(0.5);
  // The height works out as 420 * 0.5 * 2 = 420, so the point tested is (540, 420), while both
  // toasts are still showing.
  EXPECT_FALSE(w.canvas->IsPointerOverUI({540, 420 * 0.5f * 2}));
  w.world->RunFor(2.5);
  EXPECT_TRUE(ToastMgr::Instance()->Showing().empty());
  // By now 3 seconds have run in total. Only the first toast carried a callback, and it must have
  // run exactly once.
  EXPECT_EQ(done, 1);
  // More than the limit: the oldest goes first.
  for (int i = 0; i < 5; ++i) ToastMgr::Show("T" + std::to_string(i));
  // Three toasts fit at a time: T3 pushes out T0 and T4 pushes out T1.
  EXPECT_EQ(ToastMgr::Instance()->Showing(), (std::vector<std::string>{"T2", "T3", "T4"}));
}

TEST(PageSwitcher, ShowsOnePageAtATime) {
  engine::World world;
  auto& root = world.CreateGameObject("Pages");
  auto& ui = root.AddComponent<UIManager>();
  std::vector<engine::GameObject*> pages;
  for (const char* name : {"SettingPage", "Revive", "Lose", "Victory"}) {
    pages.push_back(&world.CreateGameObject(name, &root.transform()));
    // Filled in the same order as the local list, so index 1 is "Revive" in both.
    ui.pages.push_back(pages.back());
  }
  // Set before the first frame, because that frame is what opens the default page.
  ui.defaultPage = "Victory";
  world.StepHeadless();
  EXPECT_EQ(UIManager::Instance(), &ui);
  EXPECT_EQ(ui.GetDefaultPage(), "Victory");
  EXPECT_EQ(ui.currentPage(), "Victory");
  ui.ShowPage("Revive");
  EXPECT_TRUE(pages[1]->activeSelf());
  // Every page but index 1 must be hidden, including "Victory", which was showing until now.
  for (int i : {0, 2, 3}) EXPECT_FALSE(pages[size_t(i)]->activeSelf());
  engine::LogCapture log;
  ui.ShowPage("Nope", true);
  // An unknown name leaves the current page in place and logs a single error.
  EXPECT_EQ(ui.currentPage(), "Revive");
  EXPECT_EQ(log.CountErrors(), 1);
}
