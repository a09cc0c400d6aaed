// Templates: every field kind, references, nested templates with overrides, the cache, and a
// corpus of malformed files that must each give one clear, typed error and build nothing.
#include <gtest/gtest.h>

#include "CoreTestTypes.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "support/TestSupport.h"

using namespace engine;
using coretest::Everything;
using coretest::Recorder;

namespace {

// Looks at its reference in Awake: by then the whole tree must exist.
struct Checker : Component {
  // Static, so the test can read it without finding the component. Every Checker shares it and
  // each Awake overwrites it, so it tells only what the last one saw.
  static inline bool sawTarget = false;
  Ref<GameObject> other;
  // Testing the reference first keeps an unresolved one from being dereferenced. Asking for the
  // Recorder as well shows that the target already has its components, not only that the object
  // exists.
  void Awake() override { sawTarget = other && other->GetComponent<Recorder>() != nullptr; }
  template <class B>
  static void Reflect(B& b) {
    // The string is the key looked for in the JSON component, so it has to match the "other"
    // written in the test's template.
    b.Field("other", &Checker::other);
  }
};

struct TemplateFixture : ::testing::Test {
  // Template names such as "Good/Hero" are relative to this folder. GoogleTest builds a new
  // fixture for each test, so the template cache and the count of file reads start afresh every
  // time.
  World world{WorldOptions{testing_support::TestData() / "core"}};
  // Registration has to come before the first Instantiate, because a component's "type" is looked
  // up by its registered name and an unknown name is a load error.
  TemplateFixture() { coretest::RegisterTestComponents(world.registry()); }
};

}  // namespace

TEST_F(TemplateFixture, EveryFieldKindIsRead) {
  auto r = world.resources().Instantiate("Good/Everything");
  ASSERT_TRUE(r) << r.error().Describe();
  GameObject& root = *r.value();
  auto* e = root.GetComponent<Everything>();
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->enabled());
  EXPECT_TRUE(e->flag);
  EXPECT_EQ(e->count, -7);
  EXPECT_FLOAT_EQ(e->speed, 2.25f);
  EXPECT_EQ(e->title, "Ünïcode – \"quoted\"");
  EXPECT_EQ(e->kind, coretest::Kind::Enemy);
  EXPECT_EQ(e->offset, Vec2(1.5f, -2));
  EXPECT_NEAR(e->tint.r, 1, 1e-6);
  // A channel byte of 128 becomes 128/255, about 0.50196, which a float cannot hold exactly. The
  // macro compares as doubles, hence the small tolerance.
  EXPECT_NEAR(e->tint.g, 128 / 255.0, 1e-6);
  EXPECT_NEAR(e->tint.a, 128 / 255.0, 1e-6);
  EXPECT_EQ(e->numbers, (std::vector<int>{1, 2, 3}));
  // This has to be an ASSERT: the lines below index the vector, and with a wrong size they would
  // read past its end. The same holds for `others`.
  ASSERT_EQ(e->path.size(), 2u);
  EXPECT_FLOAT_EQ(e->path[0].wait, 0.5f);
  EXPECT_EQ(e->path[1].at, Vec2(3, 1));
  EXPECT_EQ(e->path[1].wait, 0) << "a field left out keeps its default";
  // Find gives a null pointer when no child has that name, so the result is tested before
  // gameObject() is taken from it. A missing child then fails the ASSERT instead of crashing the
  // run.
  GameObject* child =
      root.transform().Find("Child") ? &root.transform().Find("Child")->gameObject() : nullptr;
  ASSERT_NE(child, nullptr);
  // Pointers are compared, not names: the reference must lead to the object in this very tree, and
  // a namesake elsewhere would not do.
  EXPECT_EQ(e->target.Get(), child);
  ASSERT_EQ(e->others.size(), 2u);
  EXPECT_EQ(e->others[0].Get(), child);
  EXPECT_EQ(e->others[1].Get(), &root);
  EXPECT_EQ(e->spawn.path, "Good/Hero");
  EXPECT_FLOAT_EQ(child->transform().localRotation(), 45);
  EXPECT_EQ(child->transform().localScale(), Vec2(-1, 2));
}

TEST_F(TemplateFixture, ReferencesResolveInsideTheirOwnTemplate) {
  auto r = world.resources().Instantiate("Good/Hero");
  ASSERT_TRUE(r) << r.error().Describe();
  GameObject& hero = *r.value();
  auto* e = hero.GetComponent<Everything>();
  EXPECT_EQ(e->target->name(), "Hand");
  // A reference can be typed as a component as well as an object: here it yields the Transform of
  // the object that holds it, and `recorder` below yields a Recorder on another object.
  EXPECT_EQ(e->anchor.Get(), &hero.transform());
  ASSERT_TRUE(e->recorder);
  EXPECT_EQ(e->recorder->label, "body");
  EXPECT_EQ(hero.tag(), "Player");
  // The expected layer is looked up by name, so the test does not depend on the number that the
  // project's layer list gives to "Player".
  EXPECT_EQ(hero.layer(), world.layers().NameToLayer("Player"));
}

TEST_F(TemplateFixture, NestedTemplatesTakeTheirOverrides) {
  auto r = world.resources().Instantiate("Good/Level");
  ASSERT_TRUE(r) << r.error().Describe();
  GameObject& level = *r.value();
  // World::Find takes a path that begins with a root object's name, while Transform::Find starts
  // below the transform it is called on. Hence "Level/Player1" here but plain "Player2" on the
  // next line.
  GameObject* p1 = world.Find("Level/Player1");
  GameObject* p2 = &level.transform().Find("Player2")->gameObject();
  GameObject* exit = world.Find("Level/Exit");
  ASSERT_TRUE(p1 && p2 && exit);
  auto* e1 = p1->GetComponent<Everything>();
  EXPECT_FLOAT_EQ(e1->speed, 3) << "overridden";
  EXPECT_EQ(e1->target->name(), "Hand") << "kept from the included template";
  // The target is Body/Hand, so two steps up, from Hand to Body to the copy's root, must arrive at
  // Player1 itself. Comparing the name alone could not tell Player1's Hand from Player2's.
  EXPECT_EQ(e1->target->transform().parent()->parent(), &p1->transform())
      << "an include's references point into its own copy";
  ASSERT_EQ(e1->others.size(), 2u);
  EXPECT_EQ(e1->others[0].Get(), exit) << "a leading / starts from the outermost template";
  EXPECT_EQ(e1->others[1]->name(), "Body");
  EXPECT_EQ(p1->transform().Find("Body")->gameObject().tag(), "Finish");
  EXPECT_NE(p1->transform().Find("Hat"), nullptr) << "a new child is added";
  EXPECT_EQ(p1->transform().localPosition(), Vec2(2, 0));
  // Player2 is switched off by its override, yet it is still built with its components and can be
  // found through its parent.
  EXPECT_FALSE(p2->activeSelf());
  EXPECT_FLOAT_EQ(p2->GetComponent<Everything>()->speed, 1.5f) << "the other copy is untouched";
  // The other direction: a reference written in the outer template can reach down into one
  // included copy by path.
  EXPECT_EQ(exit->GetComponent<Everything>()->target.Get(),
            &p1->transform().Find("Body/Hand")->gameObject());
}

TEST_F(TemplateFixture, SecondLoadComesFromTheCache) {
  ASSERT_TRUE(world.resources().Instantiate("Good/Level"));
  // Counted after the first load, which has to read files. Good/Hero is not instantiated by name
  // until after this point, so its load without a further read shows that loading Good/Level has
  // already put it in the cache under its own name.
  int reads = world.resources().fileReads();
  ASSERT_TRUE(world.resources().Instantiate("Good/Level"));
  ASSERT_TRUE(world.resources().Instantiate("Good/Hero"));
  EXPECT_EQ(world.resources().fileReads(), reads);
}

// The failure itself is cached: the second call returns the same description and leaves the read
// count as it was. A template that failed therefore does not get another try from disk just by
// being asked for again.
TEST_F(TemplateFixture, AFailedLoadIsRememberedAndNotReadAgain) {
  auto first = world.resources().Instantiate("Bad/truncated");
  ASSERT_FALSE(first);
  int reads = world.resources().fileReads();
  auto again = world.resources().Instantiate("Bad/truncated");
  ASSERT_FALSE(again);
  EXPECT_EQ(world.resources().fileReads(), reads);
  EXPECT_EQ(again.error().Describe(), first.error().Describe());
}

TEST_F(TemplateFixture, AwakeRunsAfterTheWholeTreeIsBuilt) {
  // Declared before the world that reads from it, so it is destroyed after that world. The other
  // tests with a TempDir keep the same order.
  testing_support::TempDir dir;
  World w2{WorldOptions{dir.path()}};
  w2.registry().Register<Checker>("Checker");
  coretest::RegisterTestComponents(w2.registry());
  // The root's component names a child that appears only later in the file. The reference can be
  // resolved only once the children exist, and Awake has to wait for that.
  dir.Write("T.json", R"({"components": [{"type": "Checker", "other": "Late"}],
                         "children": [{"name": "Late", "components": [{"type": "Recorder"}]}]})");
  ASSERT_TRUE(w2.resources().Instantiate("T"));
  EXPECT_TRUE(Checker::sawTarget);
}

// One row of the corpus: a file name under Bad/ without its extension, the kind of error it must
// give, and the place in the JSON that the error must name.
struct BadCase {
  const char* file;
  LoadErrorKind kind;
  const char* jsonPath;  // nullptr: any
};

// Taking the fixture as a base gives each row its own world, so no remembered error or leftover
// object passes from one bad file to the next.
class MalformedTemplates : public TemplateFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(MalformedTemplates, GiveTheirTypedErrorAndBuildNothing) {
  const BadCase& c = GetParam();
  auto r = world.resources().Instantiate(std::string("Bad/") + c.file);
  ASSERT_FALSE(r) << c.file << " should not load";
  EXPECT_EQ(r.error().kind, c.kind) << r.error().Describe();
  EXPECT_FALSE(r.error().message.empty());
  // Only the extension is looked for, so the check holds whichever file of an include chain the
  // error names.
  EXPECT_NE(r.error().file.find(".json"), std::string::npos) << r.error().Describe();
  if (c.jsonPath) {
    EXPECT_EQ(r.error().jsonPath, c.jsonPath) << r.error().Describe();
  }
  // The fixture creates no objects of its own, so anything found here was left behind by the
  // failed load.
  EXPECT_TRUE(world.objects().empty()) << "nothing half-built stays in the world";
}

// In the expected paths, keys and zero-based indexes are joined by slashes: "/components/0/speed"
// is the speed of the first component, and "/" is the document as a whole. The lambda at the end
// turns the file name into the test's name, so names must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Corpus, MalformedTemplates,
    ::testing::Values(
        BadCase{"truncated", LoadErrorKind::Syntax, "/"},
        BadCase{"empty", LoadErrorKind::Encoding, "/"},
        BadCase{"bom", LoadErrorKind::Encoding, "/"},
        BadCase{"invalid_utf8", LoadErrorKind::Encoding, "/"},
        BadCase{"deep", LoadErrorKind::TooDeep, "/"},
        BadCase{"wrong_type_position", LoadErrorKind::WrongType, "/position"},
        BadCase{"nan", LoadErrorKind::Syntax, "/"},
        BadCase{"duplicate_key", LoadErrorKind::DuplicateKey, "/name"},
        BadCase{"duplicate_nested", LoadErrorKind::DuplicateKey, "/components/0/speed"},
        BadCase{"unknown_field", LoadErrorKind::UnknownField, "/components/0/sped"},
        BadCase{"unknown_component", LoadErrorKind::UnknownComponent, "/components/0/type"},
        BadCase{"traversal_include", LoadErrorKind::BadPath, "/template"},
        BadCase{"absolute_include", LoadErrorKind::BadPath, "/template"},
        BadCase{"unresolved_ref", LoadErrorKind::UnresolvedReference, "/components/0/target"},
        BadCase{"missing_include", LoadErrorKind::MissingFile, "/template"},
        BadCase{"include_cycle", LoadErrorKind::IncludeCycle, "/template"},
        BadCase{"enum_bad", LoadErrorKind::WrongType, "/components/0/kind"},
        BadCase{"int_fraction", LoadErrorKind::WrongType, "/components/0/count"},
        BadCase{"int_huge", LoadErrorKind::WrongType, "/components/0/count"},
        BadCase{"colour_range", LoadErrorKind::WrongType, "/components/0/tint"},
        BadCase{"not_object", LoadErrorKind::WrongType, "/"},
        BadCase{"unknown_node_key", LoadErrorKind::UnknownField, "/nmae"},
        BadCase{"trailing_garbage", LoadErrorKind::Syntax, "/"},
        BadCase{"ref_wrong_type", LoadErrorKind::UnresolvedReference, "/components/0/recorder"},
        BadCase{"templateref_traversal", LoadErrorKind::MissingFile, "/components/0/spawn"},
        BadCase{"layer_unknown", LoadErrorKind::WrongType, "/children/1/layer"},
        BadCase{"override_wrong_type", LoadErrorKind::WrongType, "/children/0/components/0/speed"},
        BadCase{"number_overflow", LoadErrorKind::WrongType, "/components/0/speed"},
        BadCase{"float_overflow", LoadErrorKind::WrongType, "/components/0/speed"},
        BadCase{"vector_float_overflow", LoadErrorKind::WrongType, "/components/0/offset/1"},
        BadCase{"position_outside_world", LoadErrorKind::WrongType, "/position"},
        BadCase{"scale_outside_world", LoadErrorKind::WrongType, "/children/0/scale"},
        BadCase{"override_name_null", LoadErrorKind::WrongType, "/children/0/children/1/name"},
        BadCase{"override_root_name_null", LoadErrorKind::WrongType, "/children/1/name"}),
    [](const auto& info) { return std::string(info.param.file); });

// The check looks at each part between slashes. Spaces and dots inside a part pass, as in
// "HomeMenu 2" and "Level.v2". A part that is empty or starts with a dot, space or tab does not:
// "a//b" and "a/" have an empty part, "a/ b" has one that starts with a space.
TEST(ResourcePathTest, OnlyPlainRelativeNamesPass) {
  for (const char* good : {"PinPullLevels/Level_12", "ui/MainUI/HomeMenu 2", "a", "Level.v2"})
    EXPECT_TRUE(Resources::CheckPath(good)) << good;
  for (const char* bad : {"", "/etc/passwd", "../secret", "a/../../b", "a//b", "a/./b", "a\\b",
                          "C:/x", ".hidden", "a/", "a/ b", "x/\ty", "a/%2e%2e"})
    EXPECT_FALSE(Resources::CheckPath(bad)) << bad;
}

TEST_F(TemplateFixture, MissingFileNamesThePath) {
  auto r = world.resources().Instantiate("Good/NotThere");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, LoadErrorKind::MissingFile);
  EXPECT_EQ(r.error().file, "Good/NotThere.json");
  // World::Instantiate gives only a null pointer on failure; the typed error comes from going
  // through resources().
  EXPECT_EQ(world.Instantiate("../../outside"), nullptr);
}

// Children are matched by name at every level. Panel, Title and Label each find their namesake in
// Base, so the Recorder inside Label takes the new text, while Stars has no namesake and is
// appended to Panel.
TEST_F(TemplateFixture, OverridesMergeIntoGrandchildrenByName) {
  testing_support::TempDir dir;
  World w2{WorldOptions{dir.path()}};
  coretest::RegisterTestComponents(w2.registry());
  dir.Write("Base.json", R"({"name": "Popup", "children": [
      {"name": "Panel", "children": [
        {"name": "Title", "children": [
          {"name": "Label", "components": [{"type": "Recorder", "label": "Title"}]}]}]}]})");
  dir.Write("Win.json", R"({"template": "Base", "name": "Win", "children": [
      {"name": "Panel", "children": [
        {"name": "Title", "children": [
          {"name": "Label", "components": [{"type": "Recorder", "label": "Victory"}]}]},
        {"name": "Stars"}]}]})");
  auto r = w2.resources().Instantiate("Win");
  ASSERT_TRUE(r) << r.error().Describe();
  Transform& panel = *r.value()->transform().Find("Panel");
  ASSERT_EQ(panel.childCount(), 2) << "Title merged, Stars added";
  auto* label = panel.Find("Title/Label")->gameObject().GetComponent<coretest::Recorder>();
  EXPECT_EQ(label->label, "Victory");
  // A merge that failed to match Label would leave two of them under Title, so the count is
  // checked as well as the text.
  EXPECT_EQ(panel.Find("Title")->childCount(), 1);
}

TEST_F(TemplateFixture, ChildOverridesPickTheIndexedComponentLikeTheRoot) {
  testing_support::TempDir dir;
  World w2{WorldOptions{dir.path()}};
  coretest::RegisterTestComponents(w2.registry());
  dir.Write("Pair.json", R"({"components": [{"type": "Recorder", "label": "a"},
                                            {"type": "Recorder", "label": "b"}],
      "children": [{"name": "Kid", "components": [{"type": "Recorder", "label": "c"},
                                                  {"type": "Recorder", "label": "d"}]}]})");
  // "index" counts from zero among the components of the same type on that object. On Kid, which
  // has c and d, index 1 changes d to D, and index 2 equals the number already there, so it
  // appends e.
  dir.Write("Both.json", R"({"template": "Pair",
      "components": [{"type": "Recorder", "index": 1, "label": "B"}],
      "children": [{"name": "Kid",
                    "components": [{"type": "Recorder", "index": 1, "label": "D"},
                                   {"type": "Recorder", "index": 2, "label": "e"}]}]})");
  auto r = w2.resources().Instantiate("Both");
  ASSERT_TRUE(r) << r.error().Describe();
  auto labels = [](GameObject& go) {
    std::vector<std::string> out;
    for (auto* c : go.GetComponents<coretest::Recorder>()) out.push_back(c->label);
    return out;
  };
  EXPECT_EQ(labels(*r.value()), (std::vector<std::string>{"a", "B"}));
  EXPECT_EQ(labels(r.value()->transform().Find("Kid")->gameObject()),
            (std::vector<std::string>{"c", "D", "e"}))
      << "the second is replaced, a third is added";
}

namespace {
// The two declarations are valid C++ and name the same member; it is the repeated key that has to
// be refused.
struct TwiceDeclared {
  float speed = 0;
  template <class B>
  static void Reflect(B& b) {
    b.Field("speed", &TwiceDeclared::speed);
    b.Field("speed", &TwiceDeclared::speed);
  }
};
}  // namespace

TEST_F(TemplateFixture, ANameRegisteredTwiceOrAFieldDeclaredTwiceIsAnError) {
  EXPECT_NO_THROW(world.registry().Register<Recorder>("Recorder")) << "the same type again";
  // The name stays with the type that took it first, and the throwing call must leave that entry
  // alone, as the next check confirms.
  EXPECT_THROW(world.registry().Register<coretest::Mover>("Recorder"), std::logic_error);
  EXPECT_EQ(world.registry().Find("Recorder")->type, &TypeInfoOf<Recorder>()) << "kept";
  // The type was never put in the registry: the duplicate is caught when its type information is
  // built from Reflect.
  EXPECT_THROW(TypeInfoOf<TwiceDeclared>(), std::logic_error);
}

TEST_F(TemplateFixture, ReferenceFieldsAreWrittenAsPathsThatReadBack) {
  auto hero = world.resources().Instantiate("Good/Hero");
  ASSERT_TRUE(hero) << hero.error().Describe();
  Json written = TypeInfoOf<Everything>().WriteObject(hero.value()->GetComponent<Everything>());
  // Paths start from the object that holds the component, "." being that object itself. A
  // reference to a component is written as the path of the object it sits on: the field's type
  // says which component to take there.
  EXPECT_EQ(written["target"], "Body/Hand");
  EXPECT_EQ(written["anchor"], ".");
  EXPECT_EQ(written["recorder"], "Body");
  // The written component, in a copy of the template, points at the same places.
  testing_support::TempDir dir;
  World w2{WorldOptions{dir.path()}};
  coretest::RegisterTestComponents(w2.registry());
  Json copy = world.resources().Load("Good/Hero").value()->root.ToJson();
  written["type"] = "Everything";
  // The root's whole component list is replaced by the written component, so the references
  // checked below can come only from the text that WriteObject gave.
  copy["components"] = Json::array({written});
  copy.erase("layer");  // the copy's world has no layer names
  dir.Write("Copy.json", copy.dump());
  auto again = w2.resources().Instantiate("Copy");
  ASSERT_TRUE(again) << again.error().Describe();
  auto* e = again.value()->GetComponent<Everything>();
  EXPECT_EQ(e->target.Get(), &again.value()->transform().Find("Body/Hand")->gameObject());
  EXPECT_EQ(e->anchor.Get(), &again.value()->transform());
  EXPECT_EQ(e->recorder->label, "body");
}
