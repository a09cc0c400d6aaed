// The tween library drives canvas elements: fades of images, texts and canvas groups, fills,
// and moves of an element's anchored position through its transform.
#include <gtest/gtest.h>

#include "CanvasFixture.h"
#include "engine/anim/Tweens.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Text.h"

using namespace engine;
using canvastest::CanvasWorld;

TEST(CanvasTweens, FadesFillsAndMovesReachTheirTargets) {
  CanvasWorld w({1080, 1920});
  auto& bar = w.Element("Bar", {.5f, .5f}, {600, 80});
  auto& image = bar.gameObject().AddComponent<Image>();
  image.fillMethod = FillMethod::Horizontal;
  image.SetFillAmount(0);
  auto& group = bar.gameObject().AddComponent<CanvasGroup>();
  auto& label = w.Element("Label", {.5f, .5f}, {600, 80}, {}, &bar.gameObject());
  auto& text = label.gameObject().AddComponent<Text>();

  tween::Fill(image, 0.75f, 0.5f);
  tween::Fade(group, 0.25f, 0.5f);
  tween::Fade(text, 0.0f, 0.5f);
  tween::LocalMove(bar.transform(), {0, 300}, 0.5f);
  w.world.RunFor(0.25);
  EXPECT_GT(image.fillAmount(), 0.05f);
  EXPECT_LT(image.fillAmount(), 0.7f);
  w.world.RunFor(0.5);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.75f);
  EXPECT_FLOAT_EQ(group.alpha(), 0.25f);
  EXPECT_FLOAT_EQ(text.alpha(), 0.0f);
  EXPECT_EQ(text.color().r, 1.0f);  // only the alpha changed
  EXPECT_NEAR(bar.ScreenCenter().y, 960 + 300, 1e-3f);
}
