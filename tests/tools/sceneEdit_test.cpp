// The tuner's scene changes: each form of edit lands where its path says, a path that is not in
// the scene is refused by name, and a scene written back keeps the files' own layout, so a kept
// change shows in a diff as the figures it changed and nothing else.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "SceneEdit.hpp"

namespace varnok::solve {
namespace {

// Runs scene edits from text to result on a small in-memory scene: the text is parsed, applied to
// a copy, and the changed figure is read back by JSON pointer. Malformed texts and paths that lead
// nowhere must both end in std::invalid_argument. The last test leaves this scene aside and
// compares the real scene files with their own rewritten text, byte for byte.
const SceneJson kScene = SceneJson::parse(R"({
  "scene": 99,
  "objects": [
    {"name": "Main Camera", "position": [0, 3.0, 8]},
    {"name": "Basket0", "position": [-1.2, 0, -2.5],
     "components": [{"type": "CupCollider", "radius": 0.62}],
     "children": [{"name": "Net0", "components": [{"type": "BoxCollider", "size": [0.88, 0.35, 0.88]}]}]}
  ]
})");

TEST(SceneEdit, EachFormChangesWhatItNames) {
  struct Case {
    const char* edit;
    const char* pointer;
    double expected;
  };
  for (const Case& c :
       {Case{"Basket0.position.2=-2.2", "/objects/1/position/2", -2.2},
        Case{"Basket0.position.0+=0.1", "/objects/1/position/0", -1.1},
        Case{"Basket0.components.CupCollider.radius*=1.5", "/objects/1/components/0/radius", 0.93},
        Case{"Basket0/Net0.components.BoxCollider.size.1*=2",
             "/objects/1/children/0/components/0/size/1", 0.7},
        Case{"Main Camera.position.1=4", "/objects/0/position/1", 4}}) {
    SCOPED_TRACE(c.edit);
    SceneJson scene = kScene;
    for (const SceneEdit& e : parseSceneEdits(c.edit)) applySceneEdit(scene, e);
    // The comparison is exact, so rounding matters: adding 0.1 to -1.2 in plain doubles gives
    // -1.0999999999999999, which is not the -1.1 expected here.
    EXPECT_EQ(scene[SceneJson::json_pointer(c.pointer)].get<double>(), c.expected);
  }
  // One text may hold several edits split at semicolons; blanks around them and a closing
  // semicolon must not count as edits.
  SceneJson scene = kScene;
  for (const SceneEdit& e : parseSceneEdits(" Basket0.position.2=-3 ;Basket0.position.1+=0.25; "))
    applySceneEdit(scene, e);
  EXPECT_EQ(scene["objects"][1]["position"], SceneJson::parse("[-1.2, 0.25, -3]"));
}

TEST(SceneEdit, WhatIsNotAnEditOrNotInTheSceneIsRefused) {
  for (const char* text : {"Basket0.position.2", "=3", "Basket0=3", "Basket0.position.2=[1,",
                           "Basket0.position.*=x"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(parseSceneEdit(text), std::invalid_argument);
  }
  // These are shaped like edits but fit nothing: an unknown object, an index past the three
  // coordinates, a child and a component Basket0 lacks, and a sum onto a whole array.
  for (const char* text :
       {"Basket9.position.0=1", "Basket0.position.3=1", "Basket0/Net1.position.0=1",
        "Basket0.components.MeshRenderer.color=1", "Basket0.position+=1"}) {
    SCOPED_TRACE(text);
    SceneJson scene = kScene;
    EXPECT_THROW(applySceneEdit(scene, parseSceneEdit(text)), std::invalid_argument);
  }
}

TEST(SceneEdit, EveryGameSceneIsWrittenBackAsItStands) {
  int scenes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(VARNOK_SOURCE_DIR) / "assets/scenes")) {
    if (entry.path().filename().string().find("-game-") == std::string::npos) continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(sceneText(SceneJson::parse(text.str()), text.str()), text.str());
    ++scenes;
  }
  // The fixed count stops the test from passing on a folder where the loop matched no file.
  EXPECT_EQ(scenes, 90);
}

}  // namespace
}  // namespace varnok::solve
