// Scene files by build index and the prefabs they use: read and checked against the registered
// components once per process, then built into the world on every load. A bad file is refused
// whole, with one error that names the file, the object path and the field, and the current
// scene stays.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/World.hpp"

namespace varnok {

class SceneLibrary : public SceneSource {
 public:
  // `assetsDir` holds scenes/ (one "NN-name.json" per build index) and prefabs/.
  explicit SceneLibrary(std::filesystem::path assetsDir);

  std::unique_ptr<PreparedScene> prepare(World& world, int index) override;

  // The scene file of a build index, or an empty path when there is none.
  std::filesystem::path sceneFile(int index) const;
  const std::filesystem::path& assetsDir() const { return assetsDir_; }
  // The title a scene file gives itself.
  std::string sceneTitle(int index) const;

  // A prefab as a template object (made once per world, kept across loads).
  GameObject* prefabTemplate(World& world, const std::string& prefabPath);

  // Reads a file as JSON, or throws SceneError naming it. Relative paths are under assets/.
  nlohmann::json readJson(const std::string& relativePath) const;

 private:
  void scan();
  // Where a file under assets/ is kept once checked: its path with the assets folder resolved,
  // so two libraries on one folder share it and different folders never mix.
  std::string checkedFileKey(const std::string& relativePath) const;
  std::filesystem::path assetsDir_;
  std::filesystem::path resolvedAssetsDir_;
  std::map<int, std::filesystem::path> scenes_;
  std::string scanError_;
  std::map<std::string, ObjectRef> templates_;
};

}  // namespace varnok
