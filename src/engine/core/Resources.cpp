#include "engine/core/Resources.h"

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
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
  throw LoadFailure{LoadError{kind, file, path.empty() ? "/" : path, std::move(message)}};
}

bool ValidUtf8(const std::string& s, size_t& badAt) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  size_t n = s.size(), i = 0;
  while (i < n) {
    unsigned char c = p[i];
    size_t len = c < 0x80           ? 1
                 : (c >> 5) == 0x6  ? 2
                 : (c >> 4) == 0xE  ? 3
                 : (c >> 3) == 0x1E ? 4
                                    : 0;
    if (len == 0 || i + len > n) {
      badAt = i;
      return false;
    }
    for (size_t k = 1; k < len; ++k)
      if ((p[i + k] & 0xC0) != 0x80) {
        badAt = i;
        return false;
      }
    // Overlong forms and surrogates.
    if ((len == 2 && c < 0xC2) || (len == 3 && c == 0xE0 && p[i + 1] < 0xA0) ||
        (len == 3 && c == 0xED && p[i + 1] >= 0xA0) || (len == 4 && c == 0xF0 && p[i + 1] < 0x90) ||
        (len == 4 && c > 0xF4) || (len == 4 && c == 0xF4 && p[i + 1] >= 0x90)) {
      badAt = i;
      return false;
    }
    i += len;
  }
  return true;
}

// Deepest bracket nesting outside strings; stops counting past the cap.
int NestingDepth(const std::string& s, int cap) {
  int depth = 0, best = 0;
  bool inString = false, escaped = false;
  for (char c : s) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '{' || c == '[') {
      best = std::max(best, ++depth);
      if (best > cap) return best;
    } else if (c == '}' || c == ']')
      --depth;
  }
  return best;
}

std::string EscapePointer(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

// Rejects duplicate keys while parsing and remembers where it is for the message.
class DuplicateKeyGuard {
 public:
  explicit DuplicateKeyGuard(std::string file) : file_(std::move(file)) {}
  bool operator()(int, Json::parse_event_t event, Json& parsed) {
    using E = Json::parse_event_t;
    switch (event) {
      case E::object_start:
        frames_.push_back({true, {}, "", 0});
        break;
      case E::array_start:
        frames_.push_back({false, {}, "", 0});
        break;
      case E::key: {
        auto& f = frames_.back();
        std::string k = parsed.get<std::string>();
        for (auto& seen : f.keys)
          if (seen == k)
            Fail(LoadErrorKind::DuplicateKey, file_, Path() + "/" + EscapePointer(k),
                 "key \"" + k + "\" appears twice in the same object");
        f.keys.push_back(k);
        f.key = k;
        break;
      }
      case E::object_end:
      case E::array_end:
        frames_.pop_back();
        if (!frames_.empty() && !frames_.back().isObject) ++frames_.back().index;
        break;
      case E::value:
        if (!frames_.empty() && !frames_.back().isObject) ++frames_.back().index;
        break;
    }
    return true;
  }

 private:
  std::string Path() const {
    std::string p;
    for (size_t i = 0; i + 1 < frames_.size(); ++i) {
      auto& f = frames_[i];
      p += "/" + (f.isObject ? EscapePointer(f.key) : std::to_string(f.index));
    }
    return p;
  }
  struct Frame {
    bool isObject;
    std::vector<std::string> keys;
    std::string key;
    size_t index;
  };
  std::string file_;
  std::vector<Frame> frames_;
};

const char* const kNodeKeys[] = {"name",       "tag",      "layer",    "active",
                                 "persistent", "position", "rotation", "scale",
                                 "components", "children", "template", "__root"};

// A file's root may carry recorded plays of the level (an input script each) for the level
// checker; the game never reads them.
bool IsRecordedPlayKey(const std::string& k) { return k == "solution" || k == "losingPlay"; }

bool IsNodeKey(const std::string& k) {
  for (const char* n : kNodeKeys)
    if (k == n) return true;
  return false;
}

std::string NodeName(const Json& node, const char* fallback) {
  auto it = node.find("name");
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

// Finds a node by a reference path below `root` ("." is the root itself).
const Json* FindNode(const Json& root, const std::string& path) {
  if (path == ".") return &root;
  const Json* cur = &root;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string seg =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    auto ch = cur->find("children");
    if (ch == cur->end()) return nullptr;
    const Json* next = nullptr;
    for (auto& c : *ch)
      if (NodeName(c, "GameObject") == seg) {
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
  auto bad = [&](std::string why) {
    return LoadError{LoadErrorKind::BadPath, std::string(p), "/", std::move(why)};
  };
  if (p.empty()) return bad("the resource path is empty");
  if (p.front() == '/' || p.find('\\') != std::string_view::npos || (p.size() > 1 && p[1] == ':'))
    return bad("resource paths are relative to the data folder, with \"/\" between names");
  size_t start = 0;
  while (true) {
    size_t slash = p.find('/', start);
    std::string_view seg =
        p.substr(start, slash == std::string_view::npos ? p.npos : slash - start);
    if (seg.empty()) return bad("a resource path has an empty name in it");
    if (seg == "." || seg == "..")
      return bad("\"" + std::string(seg) + "\" may not appear in a resource path");
    if (seg.front() == '.' || seg.front() == ' ' || seg.back() == ' ')
      return bad("\"" + std::string(seg) + "\" is not a plain name");
    for (char c : seg) {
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
  return fs::is_regular_file(root_ / (std::string(resourcePath) + ".json"), ec);
}

Result<Json> Resources::ReadChecked(const std::string& file, const std::string& resourcePath) {
  fs::path full = root_ / file;
  std::error_code ec;
  if (!fs::is_regular_file(full, ec))
    return LoadError{LoadErrorKind::MissingFile, file, "/",
                     "no file for resource \"" + resourcePath + "\" under " + root_.string()};
  auto size = fs::file_size(full, ec);
  if (ec || size > kMaxFileBytes)
    return LoadError{LoadErrorKind::Invalid, file, "/", "file is larger than 64 MiB"};
  std::ifstream in(full, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ++fileReads_;
  if (text.empty()) return LoadError{LoadErrorKind::Encoding, file, "/", "the file is empty"};
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
      static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
    return LoadError{LoadErrorKind::Encoding, file, "/",
                     "the file starts with a byte-order mark; save it as UTF-8 without BOM"};
  size_t badAt = 0;
  if (!ValidUtf8(text, badAt))
    return LoadError{LoadErrorKind::Encoding, file, "/",
                     "invalid UTF-8 at byte " + std::to_string(badAt)};
  if (int d = NestingDepth(text, kMaxJsonDepth); d > kMaxJsonDepth)
    return LoadError{LoadErrorKind::TooDeep, file, "/",
                     "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
  try {
    DuplicateKeyGuard guard(file);
    return Json::parse(text, std::ref(guard));
  } catch (const LoadFailure& f) {
    return f.error;
  } catch (const Json::parse_error& e) {
    return LoadError{
        LoadErrorKind::Syntax, file, "/",
        std::string("not valid JSON (byte ") + std::to_string(e.byte) + "): " + e.what()};
  }
}

Result<Json> Resources::ReadJson(std::string_view resourcePath) {
  auto p = CheckPath(resourcePath);
  if (!p) return p.error();
  return ReadChecked(p.value() + ".json", p.value());
}

Result<const Template*> Resources::Load(std::string_view resourcePath) {
  std::vector<std::string> stack;
  return LoadInternal(resourcePath, stack, 0);
}

Result<const Template*> Resources::LoadInternal(std::string_view resourcePath,
                                                std::vector<std::string>& stack, int depth) {
  auto p = CheckPath(resourcePath);
  if (!p) return p.error();
  if (auto it = cache_.find(p.value()); it != cache_.end())
    return static_cast<const Template*>(it->second.get());
  std::string file = p.value() + ".json";
  auto raw = ReadChecked(file, p.value());
  if (!raw) return raw.error();
  try {
    stack.push_back(p.value());
    auto expanded = Expand(raw.value(), file, "", depth, stack);
    stack.pop_back();
    if (!expanded) return expanded.error();
    Json root = std::move(expanded.value());
    if (!root.contains("name")) {
      auto slash = p.value().rfind('/');
      root["name"] = slash == std::string::npos ? p.value() : p.value().substr(slash + 1);
    }
    auto ok = Validate(root, file, "", root, root);
    if (!ok) return ok.error();
    auto t = std::make_unique<Template>(Template{p.value(), file, std::move(root)});
    const Template* out = t.get();
    cache_[p.value()] = std::move(t);
    return out;
  } catch (const LoadFailure& f) {
    return f.error;
  }
}

// Applies one override node to a node of an included template, the same way at every depth:
// plain keys replace; each "components" entry merges into the included component of the same
// "type" (the "index"-th of that type, default 0) or is added; each "children" entry merges
// into the included child of the same "name" (unless it includes a template of its own) or is
// expanded and added.
Result<bool> Resources::MergeOverrides(Json& base, const Json& overrides, const std::string& file,
                                       const std::string& path, int includeDepth,
                                       std::vector<std::string>& stack) {
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    const std::string& k = it.key();
    std::string at = path + "/" + EscapePointer(k);
    if (k == "template" || (path.empty() && IsRecordedPlayKey(k))) continue;
    if (!IsNodeKey(k) || k == "__root")
      Fail(LoadErrorKind::UnknownField, file, at, "an object node has no key \"" + k + "\"");
    if (k == "components") {
      if (!it->is_array())
        Fail(LoadErrorKind::WrongType, file, at, "\"components\" must be a list");
      Json& comps = base["components"];
      if (!comps.is_array()) comps = Json::array();
      for (size_t i = 0; i < it->size(); ++i) {
        const Json& c = (*it)[i];
        std::string cat = at + "/" + std::to_string(i);
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
          Fail(LoadErrorKind::WrongType, file, cat, "a component needs a \"type\" text");
        int wanted = 0;
        if (auto ix = c.find("index"); ix != c.end()) {
          if (!ix->is_number_integer() || ix->get<int64_t>() < 0)
            Fail(LoadErrorKind::WrongType, file, cat + "/index", "expected a whole number ≥ 0");
          wanted = ix->get<int>();
        }
        Json* target = nullptr;
        int seen = 0;
        for (auto& bc : comps)
          if (bc.value("type", "") == c["type"].get<std::string>() && seen++ == wanted) {
            target = &bc;
            break;
          }
        if (!target) {
          Json add = c;
          add.erase("index");
          comps.push_back(std::move(add));
        } else {
          for (auto f = c.begin(); f != c.end(); ++f)
            if (f.key() != "index") (*target)[f.key()] = f.value();
        }
      }
    } else if (k == "children") {
      if (!it->is_array()) Fail(LoadErrorKind::WrongType, file, at, "\"children\" must be a list");
      Json& kids = base["children"];
      if (!kids.is_array()) kids = Json::array();
      for (size_t i = 0; i < it->size(); ++i) {
        const Json& c = (*it)[i];
        std::string cat = at + "/" + std::to_string(i);
        Json* match = nullptr;
        if (c.is_object() && c.contains("name") && !c.contains("template"))
          for (auto& bk : kids)
            if (bk.value("name", "") == c["name"]) {
              match = &bk;
              break;
            }
        if (match) {
          auto r = MergeOverrides(*match, c, file, cat, includeDepth, stack);
          if (!r) return r.error();
        } else {
          auto r = Expand(c, file, cat, includeDepth, stack);
          if (!r) return r.error();
          kids.push_back(std::move(r.value()));
        }
      }
    } else {
      base[k] = it.value();
    }
  }
  return true;
}

// Resolves includes and applies their overrides; checks the shape of every node on the way.
Result<Json> Resources::Expand(const Json& node, const std::string& file, std::string path,
                               int includeDepth, std::vector<std::string>& stack) {
  if (!node.is_object())
    Fail(LoadErrorKind::WrongType, file, path,
         std::string("an object node must be a JSON object, found ") + node.type_name());
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (path.empty() && IsRecordedPlayKey(it.key())) {
      if (!it.value().is_string())
        Fail(LoadErrorKind::WrongType, file, "/" + it.key(),
             "a recorded play is an input script text (lines of \"TIME COMMAND ...\")");
      continue;
    }
    if (!IsNodeKey(it.key()) || it.key() == "__root")
      Fail(LoadErrorKind::UnknownField, file, path + "/" + EscapePointer(it.key()),
           "an object node has no key \"" + it.key() +
               "\" (keys: name, tag, layer, active, persistent, position, rotation, scale, "
               "components, children, template)");
  }

  auto expandChildren = [&](const Json& children, const std::string& at) {
    if (!children.is_array())
      Fail(LoadErrorKind::WrongType, file, at, "\"children\" must be a list");
    Json out = Json::array();
    for (size_t i = 0; i < children.size(); ++i) {
      auto r = Expand(children[i], file, at + "/" + std::to_string(i), includeDepth, stack);
      if (!r) throw LoadFailure{r.error()};
      out.push_back(std::move(r.value()));
    }
    return out;
  };

  Json result;
  auto inc = node.find("template");
  if (inc == node.end()) {
    result = node;
    if (auto ch = node.find("children"); ch != node.end())
      result["children"] = expandChildren(*ch, path + "/children");
  } else {
    if (!inc->is_string())
      Fail(LoadErrorKind::WrongType, file, path + "/template", "expected a template path");
    std::string target = inc->get<std::string>();
    auto checked = CheckPath(target);
    if (!checked) {
      LoadError e = checked.error();
      e.file = file;
      e.jsonPath = path + "/template";
      return e;
    }
    if (includeDepth + 1 > kMaxIncludeDepth)
      Fail(LoadErrorKind::TooDeep, file, path + "/template",
           "templates include each other more than " + std::to_string(kMaxIncludeDepth) + " deep");
    for (auto& s : stack)
      if (s == target)
        Fail(LoadErrorKind::IncludeCycle, file, path + "/template",
             "\"" + target + "\" includes itself");
    auto included = LoadInternal(target, stack, includeDepth + 1);
    if (!included) {
      if (included.error().kind == LoadErrorKind::MissingFile &&
          included.error().file == target + ".json")
        Fail(LoadErrorKind::MissingFile, file, path + "/template",
             "no template \"" + target + "\"");
      return included.error();
    }
    Json base = included.value()->root;
    base["__root"] = true;  // references inside it are relative to it
    auto merged = MergeOverrides(base, node, file, path, includeDepth, stack);
    if (!merged) return merged.error();
    result = std::move(base);
  }
  return result;
}

// Checks node keys, component types, field values and reference paths of an expanded tree.
Result<bool> Resources::Validate(const Json& node, const std::string& file, std::string path,
                                 const Json& refRoot, const Json& outerRoot) {
  const Json& myRoot = node.contains("__root") ? node : refRoot;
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
      if (!FieldCodec<Vec2>::Read(*it, v, ctx, &err)) return err;
    }
  if (auto it = node.find("rotation"); it != node.end()) {
    float v;
    auto scope = ctx.Enter("rotation");
    if (!FieldCodec<float>::Read(*it, v, ctx, &err)) return err;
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
      if (!entry->type->ReadObject(nullptr, c, ctx, &err, entry->name, {"type", "enabled"}))
        return err;
      ctx.path = path;
    }
  }
  for (auto& r : refs) {
    bool outer = r.path.front() == '/';
    std::string rel = outer ? r.path.substr(1) : r.path;
    if (rel.empty() || !FindNode(outer ? outerRoot : myRoot, rel))
      Fail(LoadErrorKind::UnresolvedReference, file, r.jsonPath,
           "no object at \"" + r.path + "\" in this template");
  }
  if (auto it = node.find("children"); it != node.end())
    for (size_t i = 0; i < it->size(); ++i) {
      auto r = Validate((*it)[i], file, path + "/children/" + std::to_string(i), myRoot, outerRoot);
      if (!r) return r;
    }
  return true;
}

// ---------------------------------------------------------------- building

struct Resources::Builder {
  Builder(World& w, const std::string& f) : world(w), file(f) {}
  World& world;
  const std::string& file;
  std::vector<std::unique_ptr<GameObject>> built;
  struct Queued {
    PendingRef ref;
    GameObject* refRoot;
  };
  std::vector<Queued> refs;
  // Every component built, with its JSON path, for the checks that need resolved references.
  std::vector<std::pair<const Component*, std::string>> checks;
  GameObject* outer = nullptr;
  // Building a scene's root objects: references outside any included template are paths from
  // the scene, whose first name is one of its root objects (as the loader checked them).
  bool scene = false;
  std::vector<GameObject*> sceneRoots;

  GameObject& Build(const Json& node, GameObject* parent, GameObject* refRoot,
                    const std::string& path) {
    auto owned = world.NewDetachedObject(NodeName(node, "GameObject"));
    GameObject& go = *owned;
    built.push_back(std::move(owned));
    if (node.contains("__root") || (!refRoot && !scene)) refRoot = &go;
    if (!outer && !scene) outer = &go;
    if (auto it = node.find("tag"); it != node.end()) go.SetTag(it->get<std::string>());
    if (auto it = node.find("layer"); it != node.end())
      go.SetLayer(it->is_string() ? world.layers().NameToLayer(it->get<std::string>())
                                  : it->get<int>());
    if (auto it = node.find("active"); it != node.end()) go.SetActive(it->get<bool>());
    if (auto it = node.find("persistent"); it != node.end() && it->get<bool>())
      world.DontDestroyOnLoad(go);
    auto& t = go.transform();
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
        if (auto en = c.find("enabled"); en != c.end()) comp->SetEnabled(en->get<bool>());
        ctx.path = path + "/components/" + std::to_string(i);
        LoadError err;
        if (!entry->type->ReadObject(comp.get(), c, ctx, &err, entry->name, {"type", "enabled"}))
          throw LoadFailure{err};
        checks.push_back({comp.get(), ctx.path});
        go.AttachComponent(std::move(comp));
      }
      for (auto& p : pending) refs.push_back({std::move(p), refRoot});
    }
    if (auto it = node.find("children"); it != node.end())
      for (size_t i = 0; i < it->size(); ++i)
        Build((*it)[i], &go, refRoot, path + "/children/" + std::to_string(i));
    return go;
  }

  GameObject* FindInScene(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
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
      if (q.ref.assign && !q.ref.assign(*target))
        throw LoadFailure{
            LoadError{LoadErrorKind::UnresolvedReference, file, q.ref.jsonPath,
                      "\"" + q.ref.path + "\" has no component of the referenced type"}};
    }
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
    if (parent) root.transform().SetParent(parent, false);
    world_.Adopt(std::move(b.built), root);
    return &root;
  } catch (const LoadFailure& f) {
    return f.error;
  }
}

Result<std::vector<GameObject*>> Resources::InstantiateChildren(const Template& t) {
  std::vector<GameObject*> roots;
  auto ch = t.root.find("children");
  if (ch == t.root.end()) return roots;
  // Build all first so a failure in the last leaves none of them in the world.
  // One builder for every root, so references may cross from one root object to another.
  Builder b(world_, t.file);
  b.scene = true;
  std::vector<size_t> firstOf;  // index in b.built where each root's objects start
  try {
    for (size_t i = 0; i < ch->size(); ++i) {
      firstOf.push_back(b.built.size());
      b.sceneRoots.push_back(
          &b.Build((*ch)[i], nullptr, nullptr, "/children/" + std::to_string(i)));
    }
    b.ResolveRefs();
  } catch (const LoadFailure& f) {
    return f.error;
  }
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
