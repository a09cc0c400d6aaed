// The art that ships: every sprite file parses and every sprite rasterises to visible pixels;
// every effect, background and sample template loads and draws without an error.
#include <filesystem>

#include "RenderFixture.h"
#include "engine/core/Debug.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"

using namespace engine;
using rendertest::Near;

namespace {

std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  for (auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().extension() == ".json") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(ShippedSprites, EverySpriteParsesAndHasVisiblePixels) {
  int count = 0;
  for (const auto& file : JsonFiles(testing_support::ShippedData() / "sprites")) {
    auto sprites = LoadSpriteFile(file.string());
    ASSERT_TRUE(sprites) << sprites.error().Describe();
    for (const VectorSprite& s : *sprites) {
      SCOPED_TRACE(s.name);
      std::vector<uint8_t> px = s.Rasterise();
      ASSERT_EQ(px.size(), size_t(s.PixelWidth()) * s.PixelHeight() * 4);
      int opaque = 0;
      for (size_t i = 3; i < px.size(); i += 4) opaque += px[i] > 128;
      EXPECT_GT(opaque, 10);
      ++count;
    }
  }
  EXPECT_GE(count, 40);
}

TEST(ShippedSprites, BadSpriteDefinitionsNameTheJsonPath) {
  struct Case {
    const char* json;
    const char* path;
  };
  const Case cases[] = {
      {R"({"size": [0, 1]})", "/sprites/S/size"},
      {R"({"layers": [{"shape": "blob"}]})", "/sprites/S/layers/0/shape"},
      {R"({"layers": [{"shape": "polygon", "points": [[0, 0], [1, 1]]}]})",
       "/sprites/S/layers/0/points"},
      {R"({"layers": [{"fill": "red"}]})", "/sprites/S/layers/0/fill"},
      {R"({"colour": "#ffffff"})", "/sprites/S/colour"},
      {R"({"size": [50, 50], "pixelsPerUnit": 100})", "/sprites/S/size"},
  };
  for (const Case& c : cases) {
    auto r = ParseSprite("S", nlohmann::json::parse(c.json), "sprites/x.json");
    ASSERT_FALSE(r) << c.json;
    EXPECT_EQ(r.error().jsonPath, c.path) << c.json;
    EXPECT_EQ(r.error().file, "sprites/x.json");
  }
}

struct ShippedTemplates : rendertest::RenderFixture {
  ShippedTemplates() { RegisterRenderComponents(world.registry()); }

  // Whether every component of the template, and of the templates it includes, is one this
  // world knows: the rendering service's own. Templates that need other services are loaded
  // by the game-wide content walk.
  bool RenderOnly(const nlohmann::json& node) {
    if (node.is_object()) {
      if (node.contains("template") && node["template"].is_string()) {
        auto included = world.resources().ReadJson(node["template"].get<std::string>());
        if (!included || !RenderOnly(included.value())) return false;
      }
      if (node.contains("components") && node["components"].is_array())
        for (const auto& c : node["components"])
          if (c.contains("type") && c["type"].is_string() &&
              !world.registry().Find(c["type"].get<std::string>()))
            return false;
      if (node.contains("children") && node["children"].is_array())
        for (const auto& child : node["children"])
          if (!RenderOnly(child)) return false;
    }
    return true;
  }
};

TEST_F(ShippedTemplates, EffectsBackgroundsAndSamplesLoadAndDraw) {
  // Every effect, background and sample made of the rendering service's components alone.
  std::vector<std::string> paths;
  for (const char* folder : {"Effects", "Backgrounds", "samples"})
    for (const auto& file : JsonFiles(testing_support::ShippedData() / folder)) {
      std::string path = std::string(folder) + "/" + file.stem().string();
      auto json = world.resources().ReadJson(path);
      ASSERT_TRUE(json) << json.error().Describe();
      if (RenderOnly(json.value())) paths.push_back(path);
    }
  EXPECT_GE(paths.size(), 12u) << "the effects and backgrounds are drawn by this service alone";
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    LogCapture log;
    GameObject* go = world.Instantiate(path, Vec2{0, 0});
    ASSERT_NE(go, nullptr);
    for (int i = 0; i < 20; ++i) world.StepHeadless();
    EXPECT_EQ(log.CountErrors(), 0);
    EXPECT_GE(renderer->stats().triangles, 2);
    // Something other than the camera's background is on screen.
    EXPECT_GT(CountPixelsUnlike(camera->backgroundColor), 5);
    go->Destroy();
    world.StepHeadless();
  }
}

}  // namespace
