// moregames_import: turns our more-games spreadsheet (its CSV export, from a file or a URL) into
// the "moregameInfor" JSON the game reads from its remote configuration. Without --csv it
// downloads the platform's sheet named in the start-up scene from the export endpoint of the
// shipped configuration.
//
//   moregames_import [--csv FILE|URL] [--ios] [--remote-config] [--data-root DIR]
//
// Prints the list (or, with --remote-config, a remote configuration answer holding it) on
// standard output; problems go to standard error with a non-zero exit status.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/JsonReader.h"
#include "engine/platform/HttpClient.h"
#include "promo/MoregameInfor.h"
#include "promo/MoregameSheet.h"

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "moregames_import: %s\n", why.c_str());
  return 1;
}

// The first MoregameManager of a scene file, or null.
const engine::Json* FindManager(const engine::Json& node) {
  if (auto c = node.find("components"); c != node.end() && c->is_array())
    for (auto& component : *c)
      if (component.is_object() && component.value("type", "") == "MoregameManager")
        return &component;
  if (auto children = node.find("children"); children != node.end() && children->is_array())
    for (auto& child : *children)
      if (auto* found = FindManager(child)) return found;
  return nullptr;
}

bool Download(const std::string& url, std::string* body, std::string* error) {
  engine::HttpClient http;
  bool done = false;
  http.Get(url, [&](const engine::HttpResponse& r) {
    done = true;
    if (r.ok)
      *body = r.body;
    else
      *error = r.error;
  });
  while (!done) {  // the client's deadline ends every request
    http.Deliver();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return error->empty();
}

}  // namespace

int main(int argc, char** argv) {
  std::string csvSource, dataRoot = TT_DATA_DIR;
  bool ios = false, asRemoteConfig = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--csv" && i + 1 < argc)
      csvSource = argv[++i];
    else if (a == "--data-root" && i + 1 < argc)
      dataRoot = argv[++i];
    else if (a == "--ios")
      ios = true;
    else if (a == "--remote-config")
      asRemoteConfig = true;
    else
      return Fail("unknown option " + a +
                  "\nusage: moregames_import [--csv FILE|URL] [--ios] [--remote-config] "
                  "[--data-root DIR]");
  }

  std::string csv, error;
  bool isUrl = csvSource.find("://") != std::string::npos;
  if (!csvSource.empty() && !isUrl) {
    std::ifstream in(csvSource, std::ios::binary);
    if (!in) return Fail("cannot read " + csvSource);
    std::stringstream s;
    s << in.rdbuf();
    csv = s.str();
  } else {
    std::string url = csvSource;
    if (url.empty()) {
      namespace fs = std::filesystem;
      auto scene = engine::ReadJsonFile((fs::path(dataRoot) / "scenes/0_Start.json").string(),
                                        "scenes/0_Start.json", engine::kMaxDataFileBytes);
      auto config =
          engine::ReadJsonFile((fs::path(dataRoot) / "config/remote_defaults.json").string(),
                               "remote_defaults.json", engine::kMaxDataFileBytes);
      if (!scene) return Fail(scene.error().Describe());
      if (!config) return Fail(config.error().Describe());
      const engine::Json* manager = FindManager(scene.value());
      if (!manager) return Fail("scenes/0_Start.json places no MoregameManager");
      std::string endpoint = config.value().value("moregame_sheet_endpoint", "");
      auto built = game::promo::MoregameSheetUrl(
          endpoint, manager->value(ios ? "IOSSheetId" : "AndroidSheetId", ""),
          manager->value(ios ? "IOSGridId" : "AndroidGridId", ""), &error);
      if (!built) return Fail(error);
      url = *built;
    }
    std::fprintf(stderr, "moregames_import: downloading %s\n", url.c_str());
    if (!Download(url, &csv, &error)) return Fail("the download failed: " + error);
  }

  game::promo::MoregameInfors list;
  list.Moregames = game::promo::ParseMoregameSheet(csv);
  if (list.Moregames.size() > game::promo::MoregameInfors::kMaxEntries)
    std::fprintf(stderr, "moregames_import: %zu games; the game uses only the first %zu\n",
                 list.Moregames.size(), game::promo::MoregameInfors::kMaxEntries);
  std::string text = list.ToJson();
  if (asRemoteConfig) {
    engine::Json answer;
    answer["moregameInfor"] = text;
    std::printf("%s\n", answer.dump(1).c_str());
  } else {
    std::printf("%s\n", engine::Json::parse(text).dump(1).c_str());
  }
  std::fprintf(stderr, "moregames_import: %zu games\n", list.Moregames.size());
  return 0;
}
