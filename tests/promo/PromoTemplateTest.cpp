// The promo views as templates: shipped ones load whole, and one missing a control the code
// needs is a load error that names the file and the field.
#include <gtest/gtest.h>

#include "PromoWorld.h"
#include "engine/core/Resources.h"

TEST(PromoTemplateTest, ShippedViewsLoadAndOnesMissingAControlNameIt) {
  PromoWorld w;
  for (const char* path :
       {"ui/Promo/MoregameFull", "ui/Promo/MoregameItem", "ui/Promo/MoregameStrip"}) {
    auto made = w.world->resources().Instantiate(path);
    EXPECT_TRUE(made) << path << ": " << (made ? "" : made.error().Describe());
  }
  struct Case {
    const char* component;
    const char* field;
  } cases[] = {
      {R"({"type": "MoregameFull", "playButton": "B", "closeButton": "B"})", "image"},
      {R"({"type": "MoregameFull", "image": "I", "closeButton": "B"})", "playButton"},
      {R"({"type": "MoregameItem", "button": "B"})", "icon"},
      {R"({"type": "MoregameItem", "icon": "I"})", "button"},
      {R"({"type": "MoregameStrip"})", "content"},
  };
  int i = 0;
  for (const Case& c : cases) {
    // Each case gets its own name, Promo0 to Promo4, so no load can meet an earlier case's
    // template.
    std::string name = "ui/Fixtures/Promo" + std::to_string(i++);
    std::string json = std::string(R"({"name": "Broken", "components": [)") + c.component +
                       R"(], "children": [
        {"name": "I", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "B", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]})";
    testing_support::TempDir scratch;
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // Instantiate reads it.
    std::ofstream(w.dataRoot / (name + ".json")) << json;
    auto made = w.world->resources().Instantiate(name);
    ASSERT_FALSE(made) << c.field;
    std::string why = made.error().Describe();
    EXPECT_NE(why.find(name), std::string::npos) << why;
    EXPECT_NE(why.find(c.field), std::string::npos) << why;
  }
}
