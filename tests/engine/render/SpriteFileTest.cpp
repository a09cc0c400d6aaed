// Sprite files are parsed once per process and shared by every world's atlas; an edited file
// (another size or time) is read afresh, its errors included.
#include <gtest/gtest.h>

#include "engine/render/VectorSprite.h"
#include "support/TestSupport.h"

using namespace engine;

TEST(SpriteFiles, ParsedOncePerProcessUntilTheFileChanges) {
  testing_support::TempDir dir;
  // The same path string is passed to every load below, and each rewrite goes to that same file,
  // so only the file's content and time differ between calls.
  const std::string file =
      dir.Write("sprites/Tiny.json",
                R"({"sprites": {"Dot": {"size": [1, 1], "layers": [{"shape": "circle"}]}}})")
          .string();
  auto first = LoadSharedSpriteFile(file);
  auto second = LoadSharedSpriteFile(file);
  ASSERT_TRUE(first && second) << (first ? "" : first.error().Describe());
  EXPECT_EQ(first.value().get(), second.value().get()) << "one copy for every caller";
  ASSERT_EQ(first.value()->size(), 1u);
  EXPECT_EQ(first.value()->front().name, "Dot");

  // The text stops in the middle of an object, so it fails as JSON syntax before any sprite is
  // looked at. It is also shorter than the first text, so the change shows in the size even if
  // both writes get the same file time.
  dir.Write("sprites/Tiny.json", R"({"sprites": {"Dot": )");
  auto broken = LoadSharedSpriteFile(file);
  ASSERT_FALSE(broken) << "the broken edit is seen, not the old copy";
  EXPECT_EQ(broken.error().kind, LoadErrorKind::Syntax);
  EXPECT_EQ(broken.error().file, file);

  // Longer than both earlier texts, so the size differs again. The two raw strings join into one
  // document.
  dir.Write("sprites/Tiny.json",
            R"({"sprites": {"Dot": {"size": [1, 1], "layers": [{"shape": "circle"}]},)"
            R"( "Box": {"size": [2, 1], "layers": [{"shape": "rect"}]}}})");
  auto mended = LoadSharedSpriteFile(file);
  ASSERT_TRUE(mended) << mended.error().Describe();
  EXPECT_EQ(mended.value()->size(), 2u) << "the mended file, read again";
}
