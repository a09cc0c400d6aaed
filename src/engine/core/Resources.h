#pragma once
// Templates: JSON object trees under data/, addressed by resource path ("PinPullLevels/Level_12"
// reads data/PinPullLevels/Level_12.json). Load checks everything it can — encoding, syntax,
// nesting, keys, component types, field values, includes and reference paths — and caches the
// result; Instantiate builds the objects, resolves references, then wakes them. A failure at
// either step is one LoadError and leaves nothing half-built in the world.
//
// Node format:
//   { "name": "Hero", "tag": "Player", "layer": "Player", "active": true,
//     "position": [0, 1], "rotation": 0, "scale": [1, 1],
//     "components": [ { "type": "Pin", "enabled": true, "speed": 2 } ],
//     "children": [ ... ],
//     "template": "Characters/Hero" }   // include another template; the other keys override it
// A file's root may also hold "solution" and "losingPlay": recorded plays of a level as input
// script texts (ScriptedInput.h), checked by tools/levelcheck and never read by the game.
// Overrides of an include, the same at every depth: plain keys replace; "components" entries
// merge into the included component of the same "type" (the "index"-th of that type, default
// 0) or are added; "children" entries merge into the included child of the same "name" (and
// so on down) or are added.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/LoadError.h"
#include "engine/core/Reflection.h"

namespace engine {

class World;
class GameObject;
class Transform;

// One object node of a loaded template, includes merged: its own keys (name, tag, layer,
// active, persistent, position, rotation, scale, components) and its child nodes.
struct TemplateNode {
  Json keys = Json::object();
  std::vector<TemplateNode> children;
  // The root of an included template: references inside it are paths from here.
  bool includeRoot = false;

  // The node as a template file would hold it (children under "children").
  Json ToJson() const;
};

struct Template {
  std::string path;   // resource path
  std::string file;   // file below the data folder
  TemplateNode root;  // includes merged, fully checked
};

class Resources {
 public:
  static constexpr int kMaxJsonDepth = 128;    // nesting of one file
  static constexpr int kMaxIncludeDepth = 16;  // templates including templates
  static constexpr size_t kMaxFileBytes = 64u << 20;

  Resources(World& world, std::filesystem::path dataRoot);
  ~Resources();

  const std::filesystem::path& root() const { return root_; }

  // Checks a resource path: plain names separated by "/", none empty, "." or "..", no
  // backslash, drive or leading "/". Returns the path unchanged when it is good.
  static Result<std::string> CheckPath(std::string_view resourcePath);
  bool Exists(std::string_view resourcePath) const;

  // Reads and checks any JSON data file (BOM, UTF-8, depth, duplicate keys, syntax).
  Result<Json> ReadJson(std::string_view resourcePath);
  // The same checks for data/<resourcePath>.json under `root`, without a world: for loaders
  // that run beside the frame loop (reading ahead on a worker). Counts no read.
  static Result<Json> ReadJsonFile(const std::filesystem::path& root,
                                   std::string_view resourcePath);

  // Failures are remembered like successes: asking again does not read the files again.
  Result<const Template*> Load(std::string_view resourcePath);
  Result<GameObject*> Instantiate(std::string_view resourcePath, Transform* parent = nullptr);
  Result<GameObject*> Instantiate(const Template& t, Transform* parent = nullptr);
  // Builds every child of the template's root as a root object (scenes). Returns them.
  Result<std::vector<GameObject*>> InstantiateChildren(const Template& t);

  // Forgets one template (loaded or failed), so the next load reads its file again; the
  // templates it includes stay cached (tools that watch one file being edited).
  void Evict(std::string_view resourcePath) {
    cache_.erase(std::string(resourcePath));
    failed_.erase(std::string(resourcePath));
  }
  void ClearCache() {
    cache_.clear();
    failed_.clear();
  }
  int fileReads() const { return fileReads_; }
  // Every file read so far, in order, below the data folder (benchmarks and load reports).
  const std::vector<std::string>& filesRead() const { return filesRead_; }

 private:
  struct Builder;
  Result<const Template*> LoadInternal(std::string_view resourcePath,
                                       std::vector<std::string>& stack, int depth);
  static Result<std::string> ReadText(const std::filesystem::path& root, const std::string& file,
                                      const std::string& resourcePath);
  Result<Json> ReadChecked(const std::string& file, const std::string& resourcePath);
  // Both throw the load failure; they take the parsed file apart instead of copying it.
  TemplateNode Expand(Json&& node, const std::string& file, const std::string& jsonPath,
                      int includeDepth, std::vector<std::string>& includeStack);
  void MergeOverrides(TemplateNode& base, Json&& overrides, const std::string& file,
                      const std::string& jsonPath, int includeDepth,
                      std::vector<std::string>& includeStack);
  void Validate(const TemplateNode& node, const std::string& file, const std::string& jsonPath,
                const TemplateNode& refRoot, const TemplateNode& outerRoot);

  World& world_;
  std::filesystem::path root_;
  std::unordered_map<std::string, std::unique_ptr<Template>> cache_;
  std::unordered_map<std::string, LoadError> failed_;  // templates that did not load
  int fileReads_ = 0;
  std::vector<std::string> filesRead_;
};

}  // namespace engine
