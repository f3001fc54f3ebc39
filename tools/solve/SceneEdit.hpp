// One change to a game scene file, as the tuner writes it: "Basket0.position.2=-2.2",
// "Basket0/Net0.components.BoxCollider.size.0*=1.2", "Cans.position.1+=0.1". The object is named by
// its path of names from the top ("/" between a parent and its child); then keys into it, where a
// number picks an array element and, under "components", a word picks the component of that type.
// "=" sets the value (JSON), "+=" and "*=" change a number.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace varnok::solve {

using SceneJson = nlohmann::ordered_json;

struct SceneEdit {
  std::vector<std::string> objectPath;
  std::vector<std::string> keys;
  char operation = '=';  // '=', '+' or '*'
  SceneJson value;
};

// Throws std::invalid_argument, naming the text, when it is not an edit.
SceneEdit parseSceneEdit(const std::string& text);
// Several edits separated by ";" (spaces around them are dropped).
std::vector<SceneEdit> parseSceneEdits(const std::string& text);
// Throws std::invalid_argument when the object or a key is not in the scene, or "+="/"*=" meets
// something that is not a number.
void applySceneEdit(SceneJson& scene, const SceneEdit& edit);

// The scene text in the scene files' own layout: two spaces a level, an array of numbers on one
// line, every object and array of objects spread over lines; an array of names on one line too,
// unless the file it came from (`layoutOf`) spreads the names under that key one a line.
std::string sceneText(const SceneJson& scene, const std::string& layoutOf);

}  // namespace varnok::solve
