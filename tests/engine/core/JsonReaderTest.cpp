// The checked JSON reader every file and every outside answer goes through: what it refuses,
// where it says the fault is, and that hostile sizes cost neither the stack nor quadratic time.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/JsonReader.h"
#include "engine/core/Layers.h"
#include "support/TestSupport.h"

using namespace engine;

// Checks that ParseJson and ReadJsonFile return either a value or an error with a kind, and that
// parse errors also carry the JSON path of the fault and the file name passed in. Texts are parsed
// directly or written to a temporary folder first. Each test confirms success or failure before it
// reads value() or error(), and the last one shows that Layers refuses the same faults.
TEST(JsonReader, RefusesWhatTemplatesRefuseAndSaysWhere) {
  struct Case {
    std::string text;
    LoadErrorKind kind;
    const char* path;
  };
  // Array positions appear in a path as numbers counted from 0, so /x/1/b/k is key k of b in the
  // second element of x. Encoding, syntax and depth faults report "/" even when they lie deeper. A
  // number beyond the range of a double, such as 1e309, counts as a wrong type.
  const Case cases[] = {
      {"", LoadErrorKind::Encoding, "/"},
      {"\xEF\xBB\xBF{}", LoadErrorKind::Encoding, "/"},
      {"{\"a\": \"\xC0\xAF\"}", LoadErrorKind::Encoding, "/"},
      {"{\"a\": 1,", LoadErrorKind::Syntax, "/"},
      {"{} {}", LoadErrorKind::Syntax, "/"},
      {"{\"a\": NaN}", LoadErrorKind::Syntax, "/"},
      {"{\"a\": 1, \"a\": 2}", LoadErrorKind::DuplicateKey, "/a"},
      {"{\"x\": [{}, {\"b\": {\"k\": 1, \"k\": 1}}]}", LoadErrorKind::DuplicateKey, "/x/1/b/k"},
      {"{\"x\": [0, 1, {\"n\": -1e400}]}", LoadErrorKind::WrongType, "/x/2/n"},
      {"[1e309]", LoadErrorKind::WrongType, "/0"},
      {std::string(129, '[') + std::string(129, ']'), LoadErrorKind::TooDeep, "/"},
      {std::string(200000, '['), LoadErrorKind::TooDeep, "/"},
  };
  for (const Case& c : cases) {
    auto r = ParseJson(c.text, "t.json");
    // The text is cut to 40 characters because one case is 200000 brackets long.
    ASSERT_FALSE(r) << c.text.substr(0, 40);
    EXPECT_EQ(r.error().kind, c.kind) << r.error().Describe();
    EXPECT_EQ(r.error().jsonPath, c.path) << r.error().Describe();
    EXPECT_EQ(r.error().file, "t.json");
  }
  // Together with the 129 brackets refused above, this fixes the limit from both sides.
  auto deepest = ParseJson(std::string(128, '[') + std::string(128, ']'), "t.json");
  EXPECT_TRUE(deepest) << "128 levels are allowed";
  auto r = ParseJson(R"({"a": [1, 2.5, "x", null, true, {"b": {}}], "c": 18446744073709551615})",
                     "t.json");
  ASSERT_TRUE(r) << r.error().Describe();
  EXPECT_EQ(r.value()["a"][5]["b"], Json::object());
  // This is 2^64 - 1, the largest uint64_t. A detour through double would round it, so equality
  // shows that it stayed an integer.
  EXPECT_EQ(r.value()["c"].get<uint64_t>(), 18446744073709551615u);
}

// Many objects with many keys each: the duplicate check is a lookup, not a scan of the keys
// seen so far, so this finishes at once (it took seconds with a scan).
TEST(JsonReader, ManyKeysAndLongListsOfObjectsParse) {
  std::string text = "{\"list\": [";
  for (int i = 0; i < 20000; ++i) text += (i ? "," : "") + std::string("{\"a\": 1, \"b\": 2}");
  text += "], \"wide\": {";
  for (int i = 0; i < 50000; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": 0";
  text += "}}";
  auto r = ParseJson(text, "t.json");
  ASSERT_TRUE(r) << r.error().Describe();
  EXPECT_EQ(r.value()["list"].size(), 20000u);
  EXPECT_EQ(r.value()["wide"].size(), 50000u);
}

TEST(JsonReader, OnlyRegularFilesAreRead) {
  testing_support::TempDir dir;
  auto fifo = dir.path() / "pipe.json";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a pipe for reading normally blocks until a writer appears, so without a check of the
  // file type this call would hang instead of failing.
  auto fromPipe = ReadJsonFile(fifo, "pipe.json", 1024);
  ASSERT_FALSE(fromPipe) << "a pipe nobody writes to is refused, not waited on";
  EXPECT_EQ(fromPipe.error().kind, LoadErrorKind::Invalid);
  auto fromFolder = ReadJsonFile(dir.path(), "folder", 1024);
  ASSERT_FALSE(fromFolder);
  EXPECT_EQ(fromFolder.error().kind, LoadErrorKind::Invalid);
  auto missing = ReadJsonFile(dir.path() / "none.json", "none.json", 1024);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind, LoadErrorKind::MissingFile);
  // 2048 bytes against a limit of 1024. Blank text is not valid JSON either, so the Invalid kind
  // shows that the size was the reason.
  auto big = ReadJsonFile(dir.Write("big.json", std::string(2048, ' ')), "big.json", 1024);
  ASSERT_FALSE(big);
  EXPECT_EQ(big.error().kind, LoadErrorKind::Invalid);
  auto good = ReadJsonFile(dir.Write("good.json", R"({"a": 1})"), "good.json", 1024);
  ASSERT_TRUE(good) << good.error().Describe();
}

// Project files are read through the same checks as templates.
TEST(JsonReader, ProjectFilesRefuseDuplicateKeysAndByteOrderMarks) {
  testing_support::TempDir dir;
  for (const char* text : {R"({"layers": ["Default"], "layers": ["Other"]})",
                           "\xEF\xBB\xBF{\"layers\": [\"Default\"]}"}) {
    Layers layers;
    auto r = layers.Load(dir.Write("layers.json", text));
    ASSERT_FALSE(r) << text;
    EXPECT_TRUE(r.error().kind == LoadErrorKind::DuplicateKey ||
                r.error().kind == LoadErrorKind::Encoding)
        << r.error().Describe();
  }
}
