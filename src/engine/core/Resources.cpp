/*
 * Turns JSON files below a data folder into checked node trees, then builds live objects from
 * them. Loading reads and parses a file, expands its includes by loading each included template
 * through the same path, merges the overrides, validates the merged tree and stores it in the
 * cache. Building makes detached objects from such a tree, queues their references, resolves these
 * once the whole tree exists, and hands the objects to the world last. The building half reads
 * values without checking them again, so it depends on validation having run first. Failures below
 * the entry points travel as exceptions and come back to callers as error results.
 */
#include "engine/core/Resources.h"

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/World.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Thrown only inside this file's load boundary and turned into a LoadError there.
struct LoadFailure {
  LoadError error;
};

[[noreturn]] void Fail(LoadErrorKind kind, const std::string& file, const std::string& path,
                       std::string message) {
  // Inside the loader a file's root has the empty path, so that children can append "/children/0"
  // to it; reports show it as "/" instead.
  throw LoadFailure{LoadError{kind, file, path.empty() ? "/" : path, std::move(message)}};
}

// CheckNodeKeys rejects a key missing from this list, and its message repeats the list by hand. A
// new key needs an entry in both, plus handling in Validate and in Builder::Build.
const char* const kNodeKeys[] = {"name",       "tag",      "layer",    "active",
                                 "persistent", "position", "rotation", "scale",
                                 "components", "children", "template"};

constexpr const char* kOutsideWorldMessage =
    "outside the world: positions, rotations and scales lie within ±100000";

// A file's root may carry recorded plays of the level (an input script each) for the level
// checker; the game never reads them.
bool IsRecordedPlayKey(const std::string& k) { return k == "solution" || k == "losingPlay"; }

bool IsNodeKey(const std::string& k) {
  for (const char* n : kNodeKeys)
    if (k == n) return true;
  return false;
}

// A missing name and a name that is not a text both give the fallback. FindNode and Builder::Build
// pass the same fallback, "GameObject", so an unnamed node is checked under the name it is built
// with.
std::string NodeName(const Json& node, const char* fallback) {
  auto it = node.find("name");
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

// Finds a node by a reference path below `root` ("." is the root itself).
const TemplateNode* FindNode(const TemplateNode& root, const std::string& path) {
  if (path == ".") return &root;
  const TemplateNode* cur = &root;
  size_t start = 0;
  // The bound includes path.size() so that a trailing slash counts as one more, empty name: "Arm/"
  // finds Arm, then looks for a child called "" and normally returns null.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string seg =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const TemplateNode* next = nullptr;
    // The first child with the name wins and the search does not come back to try a later
    // namesake. For "Arm/Hand" with two Arms, where the second alone has a Hand, the result is
    // null.
    for (auto& c : cur->children)
      if (NodeName(c.keys, "GameObject") == seg) {
        next = &c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return cur;
}

// The templates being expanded, innermost last, for finding include cycles.
struct IncludeStackEntry {
  IncludeStackEntry(std::vector<std::string>& stack, std::string path) : stack_(stack) {
    stack_.push_back(std::move(path));
  }
  // Popping in the destructor keeps the stack right when Expand throws as well as when it returns.
  ~IncludeStackEntry() { stack_.pop_back(); }
  IncludeStackEntry(const IncludeStackEntry&) = delete;
  IncludeStackEntry& operator=(const IncludeStackEntry&) = delete;

 private:
  // Held by reference, so the vector has to outlive the entry; Load owns it for the whole nested
  // load.
  std::vector<std::string>& stack_;
};

// The counterpart of FindNode for built objects, used when references are resolved; null means
// there is no such object.
GameObject* FindObject(GameObject& root, const std::string& path) {
  if (path == ".") return &root;
  Transform* t = root.transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace

Resources::Resources(World& world, std::filesystem::path dataRoot)
    : world_(world), root_(std::move(dataRoot)) {}

Resources::~Resources() = default;

Result<std::string> Resources::CheckPath(std::string_view p) {
  // No file is known yet at this point, so the error carries the rejected path itself as its file.
  // Expand replaces that with the including file and position.
  auto bad = [&](std::string why) {
    return LoadError{LoadErrorKind::BadPath, std::string(p), "/", std::move(why)};
  };
  if (p.empty()) return bad("the resource path is empty");
  // The test on the second character catches drive prefixes such as "C:/x".
  if (p.front() == '/' || p.find('\\') != std::string_view::npos || (p.size() > 1 && p[1] == ':'))
    return bad("resource paths are relative to the data folder, with \"/\" between names");
  size_t start = 0;
  while (true) {
    size_t slash = p.find('/', start);
    std::string_view seg =
        p.substr(start, slash == std::string_view::npos ? p.npos : slash - start);
    // This covers doubled and trailing slashes: "A//B" yields A, then an empty name, and "A/"
    // yields an empty name after its last slash.
    if (seg.empty()) return bad("a resource path has an empty name in it");
    if (seg == "." || seg == "..")
      return bad("\"" + std::string(seg) + "\" may not appear in a resource path");
    if (seg.front() == '.' || seg.front() == ' ' || seg.back() == ' ')
      return bad("\"" + std::string(seg) + "\" is not a plain name");
    for (char c : seg) {
      // std::isalnum is undefined for negative values, which a plain char may hold for bytes above
      // 127, hence the cast.
      auto u = static_cast<unsigned char>(c);
      if (!(std::isalnum(u) || c == '_' || c == '-' || c == ' ' || c == '.'))
        return bad("\"" + std::string(seg) + "\" has a character that names may not have");
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return std::string(p);
}

bool Resources::Exists(std::string_view resourcePath) const {
  if (!CheckPath(resourcePath)) return false;
  std::error_code ec;
  // The error_code overload does not throw, so a file system error simply counts as "not there".
  return fs::is_regular_file(root_ / (std::string(resourcePath) + ".json"), ec);
}

Result<std::string> Resources::ReadText(const fs::path& root, const std::string& file,
                                        const std::string& resourcePath) {
  fs::path full = root / file;
  std::error_code ec;
  // A missing file is told apart before reading, so that it gets its own error kind with the
  // resource path in the message; Expand tests for that kind.
  if (!fs::exists(full, ec))
    return LoadError{LoadErrorKind::MissingFile, file, "/",
                     "no file for resource \"" + resourcePath + "\" under " + root.string()};
  return ReadTextFile(full, file, kMaxFileBytes);
}

Result<Json> Resources::ReadChecked(const std::string& file, const std::string& resourcePath) {
  auto text = ReadText(root_, file, resourcePath);
  if (!text) return text.error();
  // Counted after the text was read but before it is parsed: a file with broken syntax appears in
  // filesRead_, a missing one does not.
  ++fileReads_;
  filesRead_.push_back(file);
  return ParseJson(text.value(), file, JsonLimits{kMaxJsonDepth});
}

Result<Json> Resources::ReadJson(std::string_view resourcePath) {
  auto p = CheckPath(resourcePath);
  if (!p) return p.error();
  // The parsed result is not cached, so each call reads the file again and counts as another read.
  return ReadChecked(p.value() + ".json", p.value());
}

Result<Json> Resources::ReadJsonFile(const fs::path& root, std::string_view resourcePath) {
  auto p = CheckPath(resourcePath);
  if (!p) return p.error();
  std::string file = p.value() + ".json";
  // Goes straight to ReadText because ReadChecked changes fileReads_ and filesRead_ without a
  // lock, while this may run on a worker.
  auto text = ReadText(root, file, p.value());
  if (!text) return text.error();
  return ParseJson(text.value(), file, JsonLimits{kMaxJsonDepth});
}

// Writes the merged tree: overrides are already applied and includeRoot is left out, so the output
// does not show which nodes came from an include.
Json TemplateNode::ToJson() const {
  Json out = keys;
  if (!children.empty()) {
    Json& list = out["children"] = Json::array();
    for (const TemplateNode& c : children) list.push_back(c.ToJson());
  }
  return out;
}

Result<const Template*> Resources::Load(std::string_view resourcePath) {
  std::string key(resourcePath);
  // Failures are kept under the path that was asked for, not under the include that caused them.
  // If A fails because of its include B, A is remembered and B is tried afresh when loaded by
  // itself. After B is repaired, A still returns the old error until it is evicted or the cache is
  // cleared.
  if (auto it = failed_.find(key); it != failed_.end()) return it->second;
  std::vector<std::string> stack;
  auto result = LoadInternal(resourcePath, stack, 0);
  if (!result) failed_.emplace(std::move(key), result.error());
  return result;
}

Result<const Template*> Resources::LoadInternal(std::string_view resourcePath,
                                                std::vector<std::string>& stack, int depth) {
  auto p = CheckPath(resourcePath);
  if (!p) return p.error();
  // A cached template is already expanded and validated, so neither the stack nor the depth
  // matters for it.
  if (auto it = cache_.find(p.value()); it != cache_.end())
    return static_cast<const Template*>(it->second.get());
  std::string file = p.value() + ".json";
  auto raw = ReadChecked(file, p.value());
  if (!raw) return raw.error();
  try {
    TemplateNode root;
    {
      // The entry covers Expand alone, the step that can load further templates. The path has to
      // be on the stack before it starts, or a template including itself would not be noticed.
      IncludeStackEntry entry(stack, p.value());
      root = Expand(std::move(raw.value()), file, "", depth, stack);
    }
    // "Characters/Hero" without a name becomes "Hero". A root that includes another template
    // already has that template's name by now, because cached roots carry one, so the file name is
    // used just when neither the file nor its include gave a name.
    if (!root.keys.contains("name")) {
      auto slash = p.value().rfind('/');
      root.keys["name"] = slash == std::string::npos ? p.value() : p.value().substr(slash + 1);
    }
    // The merged tree is checked as a whole, included parts again too, since an override may have
    // renamed an object that a reference inside the include points to. The root serves both as the
    // nearest reference root and as the outermost one.
    Validate(root, file, "", root, root);
    // Each template has its own heap allocation, so pointers returned by Load survive growth of
    // the map. They end with Evict or ClearCache.
    auto t = std::make_unique<Template>(Template{p.value(), file, std::move(root)});
    const Template* out = t.get();
    cache_[p.value()] = std::move(t);
    return out;
  } catch (const LoadFailure& f) {
    return f.error;
  } catch (const Json::exception& e) {
    // A value of a shape no check above foresaw: still a load error, never an abort.
    return LoadError{LoadErrorKind::Invalid, file, "/",
                     std::string("unexpected value: ") + e.what()};
  }
}

namespace {

// Checks that `node` is an object node and holds only node keys (and, at a file's root, the
// recorded plays, which are dropped: the game never reads them).
void CheckNodeKeys(Json& node, const std::string& file, const std::string& path) {
  if (!node.is_object())
    Fail(LoadErrorKind::WrongType, file, path,
         std::string("an object node must be a JSON object, found ") + node.type_name());
  for (auto it = node.begin(); it != node.end(); ++it) {
    // The empty path marks the root of a file; the same key on a deeper node falls through to the
    // unknown key error.
    if (path.empty() && IsRecordedPlayKey(it.key())) {
      if (!it.value().is_string())
        Fail(LoadErrorKind::WrongType, file, "/" + it.key(),
             "a recorded play is an input script text (lines of \"TIME COMMAND ...\")");
      continue;
    }
    if (!IsNodeKey(it.key()))
      Fail(LoadErrorKind::UnknownField, file, path + "/" + EscapeJsonPointer(it.key()),
           "an object node has no key \"" + it.key() +
               "\" (keys: name, tag, layer, active, persistent, position, rotation, scale, "
               "components, children, template)");
  }
  // Erased after the loop because erasing inside it would invalidate the iterator. An including
  // node passes through here twice, from Expand and from MergeOverrides, and the second pass finds
  // nothing left to erase.
  if (path.empty()) {
    node.erase("solution");
    node.erase("losingPlay");
  }
}

// Takes the "children" list out of a node; checks that it is a list.
Json TakeChildren(Json& node, const std::string& file, const std::string& at) {
  auto ch = node.find("children");
  if (ch == node.end()) return Json::array();
  if (!ch->is_array()) Fail(LoadErrorKind::WrongType, file, at, "\"children\" must be a list");
  // The list is moved out before the erase, which destroys what the iterator points to. Once it is
  // gone, a node's keys hold no "children", and TemplateNode::children is the one place for them.
  Json children = std::move(*ch);
  node.erase(ch);
  return children;
}

// Returns null both for an absent key and for a value that is not a text, so callers need one
// test.
const Json* TextAt(const Json& node, const char* key) {
  auto it = node.find(key);
  return it != node.end() && it->is_string() ? &*it : nullptr;
}

}  // namespace

// Applies one override node to a node of an included template, the same way at every depth:
// plain keys replace; each "components" entry merges into the included component of the same
// "type" (the "index"-th of that type, default 0) or is added; each "children" entry merges
// into the included child of the same "name" (unless it includes a template of its own) or is
// expanded and added.
void Resources::MergeOverrides(TemplateNode& base, Json&& overrides, const std::string& file,
                               const std::string& path, int includeDepth,
                               std::vector<std::string>& stack) {
  CheckNodeKeys(overrides, file, path);
  Json children = TakeChildren(overrides, file, path + "/children");
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    const std::string& k = it.key();
    std::string at = path + "/" + EscapeJsonPointer(k);
    // Expand has already resolved the include this key names. Dropping it here keeps "template"
    // out of merged trees.
    if (k == "template") continue;
    if (k != "components") {
      base.keys[k] = std::move(it.value());
      continue;
    }
    if (!it->is_array()) Fail(LoadErrorKind::WrongType, file, at, "\"components\" must be a list");
    // Indexing creates a null value when the included node has no components; the next line turns
    // that into an empty list.
    Json& comps = base.keys["components"];
    if (!comps.is_array()) comps = Json::array();
    for (size_t i = 0; i < it->size(); ++i) {
      Json& c = (*it)[i];
      std::string cat = at + "/" + std::to_string(i);
      const Json* type = c.is_object() ? TextAt(c, "type") : nullptr;
      if (!type) Fail(LoadErrorKind::WrongType, file, cat, "a component needs a \"type\" text");
      // With components Pin, Sprite, Pin, an override of type Pin with index 1 skips the first Pin
      // (seen 0), passes over Sprite without counting it, and lands on the last entry (seen 1).
      int64_t wanted = 0;
      if (auto ix = c.find("index"); ix != c.end()) {
        if (!ix->is_number_integer() || ix->get<int64_t>() < 0)
          Fail(LoadErrorKind::WrongType, file, cat + "/index", "expected a whole number ≥ 0");
        wanted = ix->get<int64_t>();
        // The index serves to pick the target and is removed so that it does not end up among the
        // component's fields.
        c.erase(ix);
      }
      Json* target = nullptr;
      int64_t seen = 0;
      for (auto& bc : comps) {
        const Json* baseType = TextAt(bc, "type");
        if (baseType && *baseType == *type && seen++ == wanted) {
          target = &bc;
          break;
        }
      }
      // An index beyond the last match also adds a component. The list grows as entries are
      // handled, so a later entry can match one added just before: two Pin entries without an
      // index, over a node with no Pin, give one Pin holding the fields of both.
      if (!target) {
        comps.push_back(std::move(c));
      } else {
        // Each field is replaced as a whole; a list or object value is not merged with the old
        // one.
        for (auto f = c.begin(); f != c.end(); ++f) (*target)[f.key()] = std::move(f.value());
      }
    }
  }
  for (size_t i = 0; i < children.size(); ++i) {
    Json& c = children[i];
    std::string cat = path + "/children/" + std::to_string(i);
    TemplateNode* match = nullptr;
    // A child that includes a template, or has no name, is not matched and is added as a new one.
    // Among namesakes the first included child takes the override.
    if (const Json* name = c.is_object() && !c.contains("template") ? TextAt(c, "name") : nullptr)
      for (auto& bk : base.children)
        if (const Json* baseName = TextAt(bk.keys, "name"); baseName && *baseName == *name) {
          match = &bk;
          break;
        }
    // Either the match is used or the list grows, not both, so the pointer into base.children
    // cannot dangle.
    if (match)
      MergeOverrides(*match, std::move(c), file, cat, includeDepth, stack);
    else
      base.children.push_back(Expand(std::move(c), file, cat, includeDepth, stack));
  }
}

// Resolves includes and applies their overrides; checks the shape of every node on the way.
TemplateNode Resources::Expand(Json&& node, const std::string& file, const std::string& path,
                               int includeDepth, std::vector<std::string>& stack) {
  CheckNodeKeys(node, file, path);
  auto inc = node.find("template");
  if (inc == node.end()) {
    TemplateNode out;
    Json children = TakeChildren(node, file, path + "/children");
    out.children.reserve(children.size());
    for (size_t i = 0; i < children.size(); ++i)
      out.children.push_back(Expand(std::move(children[i]), file,
                                    path + "/children/" + std::to_string(i), includeDepth, stack));
    // Moved last, when the children have been taken out, so keys keeps just the node's own values.
    out.keys = std::move(node);
    return out;
  }
  if (!inc->is_string())
    Fail(LoadErrorKind::WrongType, file, path + "/template", "expected a template path");
  std::string target = inc->get<std::string>();
  auto checked = CheckPath(target);
  if (!checked) {
    LoadError e = checked.error();
    e.file = file;
    e.jsonPath = path + "/template";
    throw LoadFailure{std::move(e)};
  }
  // The outermost file has depth 0. The sixteenth nested include is met at depth 15 and passes (16
  // > 16 is false); the seventeenth is met at depth 16 and fails.
  if (includeDepth + 1 > kMaxIncludeDepth)
    Fail(LoadErrorKind::TooDeep, file, path + "/template",
         "templates include each other more than " + std::to_string(kMaxIncludeDepth) + " deep");
  // The stack also holds the file being expanded, so A including itself is found as well as A
  // including B including A. This has to come before LoadInternal: a template enters the cache
  // when it is finished, so the cache would not stop the recursion.
  for (auto& s : stack)
    if (s == target)
      Fail(LoadErrorKind::IncludeCycle, file, path + "/template",
           "\"" + target + "\" includes itself");
  auto included = LoadInternal(target, stack, includeDepth + 1);
  if (!included) {
    if (included.error().kind == LoadErrorKind::MissingFile &&
        included.error().file == target + ".json")
      Fail(LoadErrorKind::MissingFile, file, path + "/template", "no template \"" + target + "\"");
    throw LoadFailure{included.error()};
  }
  TemplateNode base = included.value()->root;  // the cached template stays as it is
  base.includeRoot = true;                     // references inside it are relative to it
  // Errors in the overrides are reported against the including file. Children added here lie below
  // the include root, so their references start from there too.
  MergeOverrides(base, std::move(node), file, path, includeDepth, stack);
  return base;
}

// Checks node keys, component types, field values and reference paths of an expanded tree.
void Resources::Validate(const TemplateNode& tnode, const std::string& file,
                         const std::string& path, const TemplateNode& refRoot,
                         const TemplateNode& outerRoot) {
  const Json& node = tnode.keys;
  // An include root becomes the start of reference paths for itself and everything below it, until
  // a nested include takes over. Builder::Build must follow the same rule, or paths accepted here
  // would resolve differently there.
  const TemplateNode& myRoot = tnode.includeRoot ? tnode : refRoot;
  ReadContext ctx;
  ctx.file = file;
  ctx.path = path;
  ctx.validating = true;
  ctx.templateExists = [this](const std::string& p) { return Exists(p); };
  std::vector<PendingRef> refs;
  ctx.refs = &refs;
  LoadError err;

  auto expect = [&](const char* key, auto check, const char* what) {
    auto it = node.find(key);
    if (it != node.end() && !check(*it))
      Fail(LoadErrorKind::WrongType, file, path + "/" + key, std::string("expected ") + what);
  };
  expect(
      "name", [](const Json& v) { return v.is_string(); }, "a text");
  expect(
      "tag", [](const Json& v) { return v.is_string(); }, "a text");
  expect(
      "active", [](const Json& v) { return v.is_boolean(); }, "a bool");
  expect(
      "persistent", [](const Json& v) { return v.is_boolean(); }, "a bool");
  if (auto it = node.find("layer"); it != node.end()) {
    // The type tests come first in each half because get would throw on a value of another type.
    // Unknown layer names give a negative number and are refused.
    bool ok = (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() < 32) ||
              (it->is_string() && world_.layers().NameToLayer(it->get<std::string>()) >= 0);
    if (!ok)
      Fail(LoadErrorKind::WrongType, file, path + "/layer",
           "expected a layer name of data/project/layers.json or 0..31");
  }
  for (const char* key : {"position", "scale"})
    if (auto it = node.find(key); it != node.end()) {
      Vec2 v;
      auto scope = ctx.Enter(key);
      if (!FieldCodec<Vec2>::Read(*it, v, ctx, &err)) throw LoadFailure{err};
      // The limit applies to the node's own local values, not to the sum along its parents.
      if (!WithinWorld(v)) Fail(LoadErrorKind::WrongType, file, ctx.path, kOutsideWorldMessage);
    }
  if (auto it = node.find("rotation"); it != node.end()) {
    float v = 0.0f;
    auto scope = ctx.Enter("rotation");
    if (!FieldCodec<float>::Read(*it, v, ctx, &err)) throw LoadFailure{err};
    if (!WithinWorld(v)) Fail(LoadErrorKind::WrongType, file, ctx.path, kOutsideWorldMessage);
  }
  if (auto it = node.find("components"); it != node.end()) {
    if (!it->is_array())
      Fail(LoadErrorKind::WrongType, file, path + "/components", "expected a list of components");
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& c = (*it)[i];
      std::string at = path + "/components/" + std::to_string(i);
      if (!c.is_object())
        Fail(LoadErrorKind::WrongType, file, at, "a component must be a JSON object");
      auto type = c.find("type");
      if (type == c.end() || !type->is_string())
        Fail(LoadErrorKind::WrongType, file, at + "/type", "a component needs a \"type\" text");
      auto* entry = world_.registry().Find(type->get<std::string>());
      if (!entry)
        Fail(LoadErrorKind::UnknownComponent, file, at + "/type",
             "no component type \"" + type->get<std::string>() + "\"");
      if (auto en = c.find("enabled"); en != c.end() && !en->is_boolean())
        Fail(LoadErrorKind::WrongType, file, at + "/enabled", "expected a bool");
      ctx.path = at;
      // With no object to fill, this only checks the fields and collects references. Build makes
      // the same call with a real component, so the two lists of extra keys have to stay equal.
      if (!entry->type->ReadObject(nullptr, c, ctx, &err, entry->name, {"type", "enabled"}))
        throw LoadFailure{err};
      ctx.path = path;
    }
  }
  // "Arm/Hand" starts at the nearest include root, "/Hero/Arm" at the outermost root, and a lone
  // "/" is refused. Just the object's existence is checked here; whether it has the right
  // component shows in ResolveRefs.
  for (auto& r : refs) {
    bool outer = r.path.front() == '/';
    std::string rel = outer ? r.path.substr(1) : r.path;
    if (rel.empty() || !FindNode(outer ? outerRoot : myRoot, rel))
      Fail(LoadErrorKind::UnresolvedReference, file, r.jsonPath,
           "no object at \"" + r.path + "\" in this template");
  }
  for (size_t i = 0; i < tnode.children.size(); ++i)
    Validate(tnode.children[i], file, path + "/children/" + std::to_string(i), myRoot, outerRoot);
}

// ---------------------------------------------------------------- building

struct Resources::Builder {
  // The file name is held by reference, so the template must outlive the builder.
  Builder(World& w, const std::string& f) : world(w), file(f) {}
  World& world;
  const std::string& file;
  // Owns the objects until the world adopts them, so a failed build destroys them with the
  // builder. The order is depth first, each parent before its children, which InstantiateChildren
  // uses to cut the list into one range per root.
  std::vector<std::unique_ptr<GameObject>> built;
  struct Queued {
    PendingRef ref;
    // Null for scene objects outside any include; ResolveRefs then searches the scene's roots.
    GameObject* refRoot;
  };
  std::vector<Queued> refs;
  // Every component built, with its JSON path, for the checks that need resolved references.
  std::vector<std::pair<const Component*, std::string>> checks;
  // The start of paths with a leading "/": the first object built, or null for a scene, where such
  // paths also go through FindInScene.
  GameObject* outer = nullptr;
  // Building a scene's root objects: references outside any included template are paths from
  // the scene, whose first name is one of its root objects (as the loader checked them).
  bool scene = false;
  std::vector<GameObject*> sceneRoots;

  GameObject& Build(const TemplateNode& tnode, GameObject* parent, GameObject* refRoot,
                    const std::string& path) {
    const Json& node = tnode.keys;
    auto owned = world.NewDetachedObject(NodeName(node, "GameObject"));
    // The reference is taken before ownership moves into the list. It stays valid when the list
    // grows, as only the pointers move.
    GameObject& go = *owned;
    built.push_back(std::move(owned));
    if (tnode.includeRoot || (!refRoot && !scene)) refRoot = &go;
    if (!outer && !scene) outer = &go;
    if (auto it = node.find("tag"); it != node.end()) go.SetTag(it->get<std::string>());
    if (auto it = node.find("layer"); it != node.end())
      go.SetLayer(it->is_string() ? world.layers().NameToLayer(it->get<std::string>())
                                  : it->get<int>());
    if (auto it = node.find("active"); it != node.end()) go.SetActive(it->get<bool>());
    if (auto it = node.find("persistent"); it != node.end() && it->get<bool>())
      world.DontDestroyOnLoad(go);
    auto& t = go.transform();
    // The elements are read unchecked, and Instantiate catches LoadFailure but not JSON
    // exceptions, so this relies on Validate having accepted the shape.
    if (auto it = node.find("position"); it != node.end())
      t.SetLocalPosition({(*it)[0].get<float>(), (*it)[1].get<float>()});
    if (auto it = node.find("rotation"); it != node.end()) t.SetLocalRotation(it->get<float>());
    if (auto it = node.find("scale"); it != node.end())
      t.SetLocalScale({(*it)[0].get<float>(), (*it)[1].get<float>()});
    if (parent) t.SetParent(&parent->transform(), false);

    if (auto it = node.find("components"); it != node.end()) {
      ReadContext ctx;
      ctx.file = file;
      std::vector<PendingRef> pending;
      ctx.refs = &pending;
      for (size_t i = 0; i < it->size(); ++i) {
        const Json& c = (*it)[i];
        auto* entry = world.registry().Find(c["type"].get<std::string>());
        auto comp = entry->create();
        // Set before attaching, so the component joins its object with its final enabled state.
        if (auto en = c.find("enabled"); en != c.end()) comp->SetEnabled(en->get<bool>());
        ctx.path = path + "/components/" + std::to_string(i);
        LoadError err;
        if (!entry->type->ReadObject(comp.get(), c, ctx, &err, entry->name, {"type", "enabled"}))
          throw LoadFailure{err};
        // Noted before the next line gives the component away; the raw pointer remains good while
        // the object that owns it lives.
        checks.push_back({comp.get(), ctx.path});
        go.AttachComponent(std::move(comp));
      }
      // References wait here because they may point to objects that are built later, such as a
      // following sibling.
      for (auto& p : pending) refs.push_back({std::move(p), refRoot});
    }
    for (size_t i = 0; i < tnode.children.size(); ++i)
      Build(tnode.children[i], &go, refRoot, path + "/children/" + std::to_string(i));
    return go;
  }

  GameObject* FindInScene(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    // For "Hero/Arm" the first root named Hero is taken and Arm is looked up below it, with no try
    // at a second Hero, as in FindNode.
    for (GameObject* root : sceneRoots)
      if (root->name() == first)
        return slash == std::string::npos ? root : FindObject(*root, path.substr(slash + 1));
    return nullptr;
  }

  void ResolveRefs() {
    for (auto& q : refs) {
      bool fromOuter = q.ref.path.front() == '/';
      GameObject* base = fromOuter ? outer : q.refRoot;
      std::string rel = fromOuter ? q.ref.path.substr(1) : q.ref.path;
      GameObject* target = base ? FindObject(*base, rel) : FindInScene(rel);
      if (!target)
        throw LoadFailure{LoadError{LoadErrorKind::UnresolvedReference, file, q.ref.jsonPath,
                                    "no object at \"" + q.ref.path + "\""}};
      // Assigning fails when the object was found but lacks the component the field asks for.
      if (q.ref.assign && !q.ref.assign(*target))
        throw LoadFailure{
            LoadError{LoadErrorKind::UnresolvedReference, file, q.ref.jsonPath,
                      "\"" + q.ref.path + "\" has no component of the referenced type"}};
    }
    // A second pass, since a component's check may look at several references and each must be
    // assigned by then.
    for (const auto& [component, at] : checks) {
      std::string field, message;
      if (!component->CheckReferences(field, message))
        throw LoadFailure{LoadError{LoadErrorKind::Invalid, file,
                                    field.empty() ? at : at + "/" + field, message}};
    }
  }
};

Result<GameObject*> Resources::Instantiate(std::string_view resourcePath, Transform* parent) {
  auto t = Load(resourcePath);
  if (!t) return t.error();
  return Instantiate(*t.value(), parent);
}

Result<GameObject*> Resources::Instantiate(const Template& t, Transform* parent) {
  Builder b(world_, t.file);
  try {
    GameObject& root = b.Build(t.root, nullptr, nullptr, "");
    b.ResolveRefs();
    // Attached after the references are resolved, so a failure leaves the parent untouched.
    if (parent) root.transform().SetParent(parent, false);
    world_.Adopt(std::move(b.built), root);
    return &root;
  } catch (const LoadFailure& f) {
    return f.error;
  }
}

Result<std::vector<GameObject*>> Resources::InstantiateChildren(const Template& t) {
  std::vector<GameObject*> roots;
  const std::vector<TemplateNode>& ch = t.root.children;
  // Build all first so a failure in the last leaves none of them in the world.
  // One builder for every root, so references may cross from one root object to another.
  Builder b(world_, t.file);
  // Must be set before the first Build, which reads it to choose the reference root and to leave
  // outer null.
  b.scene = true;
  std::vector<size_t> firstOf;  // index in b.built where each root's objects start
  try {
    // Just the children are built; the template root's own name and components produce no object.
    // With no children the result is an empty list.
    for (size_t i = 0; i < ch.size(); ++i) {
      firstOf.push_back(b.built.size());
      b.sceneRoots.push_back(&b.Build(ch[i], nullptr, nullptr, "/children/" + std::to_string(i)));
    }
    b.ResolveRefs();
  } catch (const LoadFailure& f) {
    return f.error;
  }
  // A closing bound, so the last root needs no special case: roots of 3 and 2 objects give 0, 3,
  // 5, hence the ranges 0 to 2 and 3 to 4.
  firstOf.push_back(b.built.size());
  for (size_t i = 0; i < b.sceneRoots.size(); ++i) {
    std::vector<std::unique_ptr<GameObject>> objects;
    for (size_t k = firstOf[i]; k < firstOf[i + 1]; ++k) objects.push_back(std::move(b.built[k]));
    world_.Adopt(std::move(objects), *b.sceneRoots[i]);
    roots.push_back(b.sceneRoots[i]);
  }
  return roots;
}

}  // namespace engine
