// Scene files through the real loader: what a good file builds (hierarchy, transforms, rects,
// field values, references, handlers, templates, includes) and how a bad file is refused.
#include "platform/engine/SceneLibrary.hpp"

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/RegisterTypes.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/base/TestSupport.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/engine/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiTypes.hpp"

namespace varnok {
namespace {

using platformtest::TempDir;

// Something to point at: counts the handlers that reached it.
struct SlTestTarget : Component {
  int hits = 0;
  // -1 means that hitWith() has not run yet, since the tests pass it 7.
  int lastArg = -1;
  void hit() { ++hits; }
  void hitWith(int n) {
    ++hits;
    lastArg = n;
  }
  // Does nothing, as only its signature matters: a flag parameter, for the handler case that
  // offers it 1.0.
  void light(bool) {}
  static void describe(TypeBuilder<SlTestTarget>& t) {
    t.method("hit", &SlTestTarget::hit)
        .method("hitWith", &SlTestTarget::hitWith)
        .method("light", &SlTestTarget::light);
  }
};

// One field of every kind a scene file can give.
struct SlTestProbe : Component {
  // The defaults here are part of the tests: a field that a scene leaves out must keep them, as
  // "Plain" checks for count.
  int count = 0;
  float speed = 0;
  bool on = false;
  std::string title;
  Vec3 offset;
  // There are two colours so that one component can be given the array form and the hex form side
  // by side.
  Color tint;
  Color shade;
  ObjectRef other;
  // Refers to a component and not to an object, so the path in the file must lead to an object
  // that has an SlTestTarget.
  Handle<SlTestTarget> target;
  // An ordinary object reference; the tests fill it with "#Name", which points at a template
  // instead of a path in the scene.
  ObjectRef prefab;
  // Counts Awake() calls, to tell a template, which must stay at 0, from a copy, which must reach
  // 1. It is left out of describe(), so a scene file cannot set it.
  int awakened = 0;

  void Awake() override { ++awakened; }

  static void describe(TypeBuilder<SlTestProbe>& t) {
    t.field("count", &SlTestProbe::count)
        .field("speed", &SlTestProbe::speed)
        .field("on", &SlTestProbe::on)
        .field("title", &SlTestProbe::title)
        .field("offset", &SlTestProbe::offset)
        .field("tint", &SlTestProbe::tint)
        .field("shade", &SlTestProbe::shade)
        .field("other", &SlTestProbe::other)
        .field("target", &SlTestProbe::target)
        .field("prefab", &SlTestProbe::prefab);
  }
};

// Called for every test of the fixture, so it relies on registering the same type again being
// harmless.
void registerTestTypes() {
  registerUiTypes();
  TypeRegistry::global().add<SlTestTarget>("SlTestTarget");
  TypeRegistry::global().add<SlTestProbe>("SlTestProbe");
}

// A throwaway assets folder and a world that loads scenes from it.
class SceneFiles : public ::testing::Test {
 protected:
  // Types come first, because a scene that names an unregistered component type is refused.
  SceneFiles() {
    registerTestTypes();
    std::filesystem::create_directories(assets_ / "scenes");
    std::filesystem::create_directories(assets_ / "prefabs");
    // Expected refusals would clutter the test output.
    setDebugLogToStderr(false);
  }
  // The switch is global to the process, so it is turned back on for the test suites that run
  // after this one.
  ~SceneFiles() override { setDebugLogToStderr(true); }

  // The path is relative to the assets folder, and the folder must exist; the constructor makes
  // scenes and prefabs. An existing file is replaced.
  void write(const std::string& relative, const std::string& text) {
    platformtest::writeFile(assets_.path() / relative, text);
  }

  // Loads through a library made now, so it sees every file written so far.
  bool load(int index) {
    // Only the list of files is new with each library. The parsed contents outlive it, as the test
    // on parsing once shows.
    library_ = std::make_unique<SceneLibrary>(assets_.path());
    world.setSceneSource(library_.get());
    // On a refusal this is false and the reason is in world.lastSceneError(), which the tests
    // print.
    return world.loadSceneNow(index);
  }

  // Throws instead of using ASSERT, which cannot be used in a function that returns a value;
  // GoogleTest reports the exception as a failure of the test. It goes through find(), so it
  // reaches active objects only.
  template <class T>
  T& component(const std::string& path) {
    GameObject* o = world.find(path);
    if (!o) throw std::runtime_error("no object " + path);
    T* c = o->getComponent<T>();
    if (!c) throw std::runtime_error(path + " lacks the component");
    return *c;
  }

  // Gives the roots in their order in the world, so comparing the result checks order, count and
  // the absence of templates at once.
  std::vector<std::string> rootNames() const {
    std::vector<std::string> names;
    for (Transform* t : world.rootTransforms()) names.push_back(t->gameObject().name());
    return names;
  }

  TempDir assets_;
  World world;
  std::unique_ptr<SceneLibrary> library_;
};

// Rotated positions pick up rounding errors, so each axis may be off by 0.0001.
void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(SceneFiles, BuildsNestedObjectsWithTheirTransforms) {
  write("scenes/00-test.json", R"({"scene": 0, "objects": [
    {"name": "Hoop", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2, "children": [
      {"name": "Rim", "position": [0, 0, 1], "scale": [1, 2, 3]},
      {"name": "Net", "active": false, "children": [{"name": "Mesh"}]}]},
    {"name": "Floor"}]})");
  ASSERT_TRUE(load(0)) << world.lastSceneError();

  EXPECT_EQ(rootNames(), (std::vector<std::string>{"Hoop", "Floor"}));
  Transform& hoop = world.find("Hoop")->transform();
  ASSERT_EQ(hoop.childCount(), 2);
  EXPECT_EQ(hoop.child(0)->gameObject().name(), "Rim");
  EXPECT_EQ(hoop.child(1)->gameObject().name(), "Net");
  // A single number for scale applies to all three axes, so 2 becomes {2, 2, 2}.
  expectNear(hoop.localScale(), {2, 2, 2});
  expectNear(hoop.localEulerAngles(), {0, 90, 0});

  Transform& rim = *hoop.child(0);
  // The local scale must come straight from the file, without the parent's factor of 2 mixed in.
  expectNear(rim.localScale(), {1, 2, 3});
  // One unit forward, doubled by the parent's scale, turned a quarter right about y.
  expectNear(rim.position(), {3, 2, 3});

  GameObject& net = hoop.child(1)->gameObject();
  GameObject& mesh = net.transform().child(0)->gameObject();
  // The net is switched off itself. The mesh is on but hidden by its parent, so its own flag and
  // its state in the hierarchy have to differ.
  EXPECT_FALSE(net.activeSelf());
  EXPECT_TRUE(mesh.activeSelf());
  EXPECT_FALSE(mesh.activeInHierarchy());
  EXPECT_EQ(world.find("Mesh"), nullptr);
}

TEST_F(SceneFiles, ARectBecomesARectTransformAroundItsPivot) {
  write("scenes/00-test.json", R"({"scene": 0, "objects": [
    {"name": "Canvas", "rect": [540, 960, 1080, 1920], "children": [
      {"name": "Corner", "rect": [-540, 960, 200, 80], "pivot": [0, 1]}]}]})");
  ASSERT_TRUE(load(0)) << world.lastSceneError();

  // The canvas gives no pivot, and its position is taken as its centre: 540 - 1080 / 2 = 0 and 960
  // - 1920 / 2 = 0.
  Rect canvas = component<RectTransform>("Canvas").canvasRect();
  EXPECT_FLOAT_EQ(canvas.x, 0);
  EXPECT_FLOAT_EQ(canvas.y, 0);
  EXPECT_FLOAT_EQ(canvas.width, 1080);
  EXPECT_FLOAT_EQ(canvas.height, 1920);

  RectTransform& corner = component<RectTransform>("Canvas/Corner");
  EXPECT_EQ(corner.size, (Vec2{200, 80}));
  EXPECT_EQ(corner.pivot, (Vec2{0, 1}));
  Rect r = corner.canvasRect();  // its top-left corner sits on the canvas's top-left corner
  // The position counts from the parent's pivot: 540 - 540 = 0 across and 960 + 960 = 1920 up.
  // With the pivot at the top left, the rect reaches down from there, so its lower edge is at 1920
  // - 80 = 1840.
  EXPECT_FLOAT_EQ(r.x, 0);
  EXPECT_FLOAT_EQ(r.y, 1840);
}

TEST_F(SceneFiles, FieldsOfEveryKindLandWithTheirValues) {
  write("scenes/00-test.json", R"({"scene": 0, "objects": [
    {"name": "Thrower", "components": [{"type": "SlTestProbe", "count": -3, "speed": 1.5,
      "on": true, "title": "Zoë", "offset": [1, 2.5, -3], "tint": [0.5, 0.25, 1],
      "shade": "#FF800040"}]},
    {"name": "Plain", "components": [{"type": "SlTestProbe", "shade": "#00ff00",
      "tint": [0, 0, 0, 0.5], "other": null}]}]})");
  ASSERT_TRUE(load(0)) << world.lastSceneError();

  auto& p = component<SlTestProbe>("Thrower");
  EXPECT_EQ(p.count, -3);
  EXPECT_FLOAT_EQ(p.speed, 1.5f);
  EXPECT_TRUE(p.on);
  EXPECT_EQ(p.title, "Zoë");
  EXPECT_EQ(p.offset, (Vec3{1, 2.5f, -3}));
  // The file gives three channels, and alpha is filled in as 1.
  EXPECT_EQ(p.tint, (Color{0.5f, 0.25f, 1, 1}));
  EXPECT_FLOAT_EQ(p.shade.r, 1);
  // Hex pairs are divided by 255: 80 is 128 and the alpha pair 40 is 64. Upper and lower case
  // digits both work, as the two objects show.
  EXPECT_FLOAT_EQ(p.shade.g, 128 / 255.0f);
  EXPECT_FLOAT_EQ(p.shade.b, 0);
  EXPECT_FLOAT_EQ(p.shade.a, 64 / 255.0f);

  auto& plain = component<SlTestProbe>("Plain");
  EXPECT_EQ(plain.shade, (Color{0, 1, 0, 1}));
  EXPECT_EQ(plain.tint, (Color{0, 0, 0, 0.5f}));
  EXPECT_EQ(plain.count, 0) << "a field the file leaves out keeps its default";
  // A null in the file is accepted and leaves the reference unset, which differs from a path that
  // cannot be found: that refuses the scene.
  EXPECT_FALSE(plain.other.isSet());
}

// The thrower stands before the hoop it refers to, so paths cannot be resolved while objects are
// still being built one by one.
TEST_F(SceneFiles, ReferencesPointAtTheBuiltObjectsEvenWhenTheyComeLater) {
  write("scenes/00-test.json", R"({"scene": 0, "objects": [
    {"name": "Thrower", "components": [
      {"type": "SlTestProbe", "other": "Hoop/Net", "target": "Hoop/Net"}]},
    {"name": "Hoop", "children": [
      {"name": "Net", "components": [{"type": "SlTestTarget"}]},
      {"name": "Net", "components": [{"type": "SlTestTarget"}]}]}]})");
  ASSERT_TRUE(load(0)) << world.lastSceneError();

  auto& p = component<SlTestProbe>("Thrower");
  GameObject& firstNet = world.find("Hoop")->transform().child(0)->gameObject();
  EXPECT_EQ(p.other.get(), &firstNet) << "the first of same-named siblings answers a path";
  // For a component handle the path chooses the object first, and the component is then taken from
  // that object.
  EXPECT_EQ(p.target.get(), firstNet.getComponent<SlTestTarget>());
}

TEST_F(SceneFiles, ButtonHandlersRunTheirOperationWithAndWithoutArgument) {
  write("scenes/00-test.json", R"({"scene": 0, "objects": [
    {"name": "Plain", "components": [{"type": "Button",
      "onClick": {"target": "Board", "handler": "SlTestTarget.hit"}}]},
    {"name": "Seven", "components": [{"type": "Button",
      "onClick": {"target": "Board", "handler": "SlTestTarget.hitWith", "arg": 7}}]},
    {"name": "Board", "components": [{"type": "SlTestTarget"}]}]})");
  ASSERT_TRUE(load(0)) << world.lastSceneError();

  // Both buttons aim at the same component, so its counters run on from one press to the next.
  auto& board = component<SlTestTarget>("Board");
  EXPECT_TRUE(component<Button>("Plain").press());
  EXPECT_EQ(board.hits, 1);
  // Still the default, so the handler without an argument did not end up in hitWith().
  EXPECT_EQ(board.lastArg, -1);
  EXPECT_TRUE(component<Button>("Seven").press());
  // 2, not 1, because it includes the first button's hit.
  EXPECT_EQ(board.hits, 2);
  EXPECT_EQ(board.lastArg, 7);
}

TEST_F(SceneFiles, TemplatesStayOutOfTheSceneAndCopiesWork) {
  write("prefabs/ball.json", R"({"objects": [
    {"name": "Ball", "position": [0, 1, 0], "components": [
      {"type": "SlTestProbe", "count": 5, "other": "Ball/Core", "target": "Ball/Core"}],
     "children": [{"name": "Core", "components": [{"type": "SlTestTarget"}]}]}]})");
  write("scenes/00-test.json", R"({"scene": 0,
    "templates": [{"name": "Ball", "prefab": "prefabs/ball.json"}],
    "objects": [{"name": "Thrower", "components": [{"type": "SlTestProbe", "prefab": "#Ball"}]}]})");
  ASSERT_TRUE(load(0)) << world.lastSceneError();
  // Runs a frame, so that a pattern wrongly treated as part of the scene would have had its chance
  // to wake before the checks.
  world.runFrame(0.1);

  GameObject* pattern = component<SlTestProbe>("Thrower").prefab.get();
  ASSERT_NE(pattern, nullptr);
  // The pattern is a real object with its components in place, but it stays inactive, asleep, out
  // of find() and out of the roots.
  EXPECT_TRUE(pattern->isTemplate());
  EXPECT_FALSE(pattern->activeInHierarchy());
  EXPECT_EQ(pattern->getComponent<SlTestProbe>()->awakened, 0);
  EXPECT_EQ(world.find("Ball"), nullptr);
  EXPECT_EQ(rootNames(), (std::vector<std::string>{"Thrower"}));

  // The copy is a normal scene object straight away: no frame runs before the checks that it can
  // be found and has woken once.
  GameObject* copy = world.instantiate(*pattern);
  auto* probe = copy->getComponent<SlTestProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_FALSE(copy->isTemplate());
  EXPECT_EQ(world.find("Ball"), copy);
  EXPECT_EQ(probe->awakened, 1);
  EXPECT_EQ(probe->count, 5);
  // No position was asked for, so the copy keeps the one from the prefab file.
  expectNear(copy->transform().position(), {0, 1, 0});
  GameObject& core = copy->transform().child(0)->gameObject();
  EXPECT_EQ(probe->other.get(), &core) << "references inside the copy point into the copy";
  EXPECT_EQ(probe->target.get(), core.getComponent<SlTestTarget>());
  // Making a copy must not redirect the pattern's own references, or the next copy would start
  // from the wrong ones.
  EXPECT_EQ(pattern->getComponent<SlTestProbe>()->other.get(),
            &pattern->transform().child(0)->gameObject());
}

TEST_F(SceneFiles, IncludedObjectsJoinTheRootsAfterTheScenesOwn) {
  write("prefabs/overlay.json", R"({"objects": [
    {"name": "Overlay", "children": [{"name": "Score", "components": [{"type": "SlTestTarget"}]}]},
    {"name": "Pause", "components": [{"type": "SlTestProbe", "target": "Overlay/Score"}]}]})");
  write("scenes/00-test.json", R"({"scene": 0, "include": ["prefabs/overlay.json"], "objects": [
    {"name": "Camera"},
    {"name": "Thrower", "components": [{"type": "SlTestProbe", "other": "Overlay/Score"}]}]})");
  ASSERT_TRUE(load(0)) << world.lastSceneError();

  // The include key stands ahead of the objects in the file, yet the scene's own roots come first.
  EXPECT_EQ(rootNames(), (std::vector<std::string>{"Camera", "Thrower", "Overlay", "Pause"}));
  GameObject* score = world.find("Overlay/Score");
  ASSERT_NE(score, nullptr);
  // References cross the file border: the scene's own thrower finds an included object by path,
  // and the next check covers a reference inside the prefab.
  EXPECT_EQ(component<SlTestProbe>("Thrower").other.get(), score);
  EXPECT_EQ(component<SlTestProbe>("Pause").target.get(), score->getComponent<SlTestTarget>());
}

TEST_F(SceneFiles, ALoadReplacesTheSceneButATemplateIsMadeOnce) {
  write("prefabs/ball.json", R"({"objects": [{"name": "Ball"}]})");
  // Writes two scenes that differ in their index and object name but declare the same template "B"
  // from the same prefab.
  for (int i : {0, 1})
    write("scenes/0" + std::to_string(i) + "-test.json",
          R"({"scene": )" + std::to_string(i) +
              R"(, "templates": [{"name": "B", "prefab": "prefabs/ball.json"}],
             "objects": [{"name": "Scene)" +
              std::to_string(i) +
              R"(", "components": [{"type": "SlTestProbe", "prefab": "#B"}]}]})");
  ASSERT_TRUE(load(0)) << world.lastSceneError();
  // Keeps the address of the template while scene 0 is loaded, for comparison after the change of
  // scene.
  GameObject* first = component<SlTestProbe>("Scene0").prefab.get();
  ASSERT_TRUE(world.loadSceneNow(1)) << world.lastSceneError();

  EXPECT_EQ(world.sceneIndex(), 1);
  EXPECT_EQ(rootNames(), (std::vector<std::string>{"Scene1"}));
  // The same address means that the template outlived the first scene and was not built again, so
  // references to it held across a load stay good.
  EXPECT_EQ(component<SlTestProbe>("Scene1").prefab.get(), first);
}

// load() makes a new library each time and still gets the first text, so the parsed form must be
// kept outside the library object. Changing a file in the middle of a test has no effect once it
// has been read.
TEST_F(SceneFiles, AFileIsParsedOncePerProcessAndEachAssetsFolderHasItsOwn) {
  write("scenes/00-test.json", R"({"scene": 0, "objects": [{"name": "AsFirstRead"}]})");
  ASSERT_TRUE(load(0)) << world.lastSceneError();
  // Scene files do not change while the game runs: a later load builds from the parsed form.
  write("scenes/00-test.json", R"({"scene": 0, "objects": [{"name": "WrittenLater"}]})");
  ASSERT_TRUE(load(0)) << world.lastSceneError();
  EXPECT_EQ(rootNames(), (std::vector<std::string>{"AsFirstRead"}));

  // Holds a file with the same relative name, so a store keyed by the relative name alone would
  // return "AsFirstRead".
  TempDir other;
  std::filesystem::create_directories(other / "scenes");
  platformtest::writeFile(other / "scenes/00-test.json",
                          R"({"scene": 0, "objects": [{"name": "OtherFolder"}]})");
  SceneLibrary otherLibrary(other.path() / "." / "scenes" /
                            "..");  // the same folder, spelt another way
  world.setSceneSource(&otherLibrary);
  ASSERT_TRUE(world.loadSceneNow(0)) << world.lastSceneError();
  EXPECT_EQ(rootNames(), (std::vector<std::string>{"OtherFolder"}));
  // otherLibrary ends with this function, while the world is a member of the fixture and lives
  // longer, so the world has to let go of it here.
  world.setSceneSource(nullptr);
}

// ---- refusal

// A bad scene 1 (with any prefabs it needs), and what its one error must name.
struct BadFile {
  // Becomes the suffix of the test name, so it must be unique and made of letters and digits.
  const char* name;
  std::string scene;
  // Pairs of a path below the assets folder and the text to write there.
  std::vector<std::pair<std::string, std::string>> prefabs;
  // Every one of these must occur somewhere in the error text; their order does not matter.
  std::vector<std::string> mentions;
};

// Scene 1 with a target to aim at, a template, and the objects under test after them.
std::string sceneWith(const std::string& objects) {
  // All that surrounds the inserted text is valid, so a refusal can only come from the objects
  // passed in. They follow a comma and must be one or more JSON objects. The template needs
  // prefabs/ball.json, which the test writes for every case.
  return R"({"scene": 1, "templates": [{"name": "Ball", "prefab": "prefabs/ball.json"}],
    "objects": [{"name": "Hoop", "children": [{"name": "Net", "components": [{"type": "SlTestTarget"}]}]},
    )" + objects +
         "]}";
}

std::string probeWith(const std::string& fields) {
  // Nests the probe under a parent, so the error has to give the full path "Rack/Thrower" and not
  // just the object's name. The fields go after a comma and so may not be empty.
  return R"({"name": "Rack", "children": [{"name": "Thrower", "components": [{"type": "SlTestProbe", )" +
         fields + "}]}]}";
}

std::string buttonWith(const std::string& onClick) {
  // Nested for the same reason, here with the path "Menu/Play". The argument is the whole value of
  // onClick, braces included.
  return R"({"name": "Menu", "children": [{"name": "Play", "components": [{"type": "Button", "onClick": )" +
         onClick + "}]}]}";
}

// Lets GoogleTest print a case by its name instead of dumping its contents.
void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

// Both the file that the test writes for each case and the name that the error must show whenever
// the fault lies in the scene itself.
const char* const kScene = "scenes/01-bad.json";

std::vector<BadFile> badFiles() {
  // The expected file is the one in which the faulty text stands. A prefab that is missing is
  // blamed on the scene that asks for it, but a fault inside a prefab, an include loop or a
  // template with two roots is blamed on the prefab. Misspelt keys such as "cuont" are the faults
  // under test.
  return {
      {"UnknownComponentType",
       sceneWith(
           R"({"name": "A", "children": [{"name": "B", "components": [{"type": "SlTestNoSuch"}]}]})"),
       {},
       {kScene, "A/B", "SlTestNoSuch", "unknown component type"}},
      {"UnknownField",
       sceneWith(probeWith(R"("cuont": 3)")),
       {},
       {kScene, "Rack/Thrower", "SlTestProbe.cuont"}},
      {"IntegerGivenAFraction",
       sceneWith(probeWith(R"("count": 1.5)")),
       {},
       {kScene, "Rack/Thrower", "SlTestProbe.count"}},
      {"IntegerBeyondItsRange",
       sceneWith(probeWith(R"("count": 99999999999)")),
       {},
       {kScene, "Rack/Thrower", "SlTestProbe.count"}},
      {"IntegerGivenAText",
       sceneWith(probeWith(R"("count": "3")")),
       {},
       {kScene, "Rack/Thrower", "SlTestProbe.count"}},
      {"NumberGivenAFlag",
       sceneWith(probeWith(R"("speed": true)")),
       {},
       {kScene, "Rack/Thrower", "SlTestProbe.speed"}},
      {"FlagGivenANumber",
       sceneWith(probeWith(R"("on": 1)")),
       {},
       {kScene, "Rack/Thrower", "SlTestProbe.on"}},
      {"TextGivenANumber",
       sceneWith(probeWith(R"("title": 5)")),
       {},
       {kScene, "Rack/Thrower", "SlTestProbe.title"}},
      {"VectorOfTwo",
       sceneWith(probeWith(R"("offset": [1, 2])")),
       {},
       {kScene, "Rack/Thrower", "SlTestProbe.offset"}},
      {"VectorWithAText",
       sceneWith(probeWith(R"("offset": [1, "2", 3])")),
       {},
       {kScene, "Rack/Thrower", "SlTestProbe.offset"}},
      {"ColourOfFiveDigits",
       sceneWith(probeWith(R"("shade": "#12345")")),
       {},
       {kScene, "Rack/Thrower", "SlTestProbe.shade"}},
      {"ColourNotHex",
       sceneWith(probeWith(R"("shade": "#ggffff")")),
       {},
       {kScene, "Rack/Thrower", "SlTestProbe.shade"}},
      {"ColourChannelAboveOne",
       sceneWith(probeWith(R"("tint": [2, 0, 0])")),
       {},
       {kScene, "Rack/Thrower", "SlTestProbe.tint"}},
      {"ReferenceToAMissingPath",
       sceneWith(probeWith(R"("other": "Hoop/Nett")")),
       {},
       {kScene, "Rack/Thrower", "SlTestProbe.other", "Hoop/Nett"}},
      {"ReferenceGivenANumber",
       sceneWith(probeWith(R"("other": 3)")),
       {},
       {kScene, "Rack/Thrower", "SlTestProbe.other"}},
      {"ReferenceToAnObjectLackingTheComponent",
       sceneWith(probeWith(R"("target": "Hoop")")),
       {},
       {kScene, "Rack/Thrower", "SlTestProbe.target", "SlTestTarget"}},
      {"UnknownTemplate",
       sceneWith(probeWith(R"("prefab": "#Bal")")),
       {},
       {kScene, "Rack/Thrower", "SlTestProbe.prefab", "Bal"}},
      {"TemplateLackingTheComponent",
       sceneWith(probeWith(R"("target": "#Ball")")),
       {},
       {kScene, "Rack/Thrower", "SlTestProbe.target", "SlTestTarget"}},
      {"HandlerOfUnknownType",
       sceneWith(buttonWith(R"({"target": "Hoop/Net", "handler": "SlTestNope.hit"})")),
       {},
       {kScene, "Menu/Play", "Button.onClick", "SlTestNope"}},
      {"HandlerOfUnknownMethod",
       sceneWith(buttonWith(R"({"target": "Hoop/Net", "handler": "SlTestTarget.miss"})")),
       {},
       {kScene, "Menu/Play", "Button.onClick", "miss"}},
      {"HandlerWithoutTypeAndMethod",
       sceneWith(buttonWith(R"({"target": "Hoop/Net", "handler": "hit"})")),
       {},
       {kScene, "Menu/Play", "Button.onClick"}},
      {"HandlerArgumentOfTheWrongKind",
       sceneWith(buttonWith(
           R"({"target": "Hoop/Net", "handler": "SlTestTarget.hitWith", "arg": "five"})")),
       {},
       {kScene, "Menu/Play", "Button.onClick", "an integer"}},
      {"HandlerArgumentBeyondAnInteger",
       sceneWith(buttonWith(
           R"({"target": "Hoop/Net", "handler": "SlTestTarget.hitWith", "arg": 99999999999})")),
       {},
       {kScene, "Menu/Play", "Button.onClick"}},
      // Refused as its button's call would refuse it: a flag is true, false, 0 or 1, never 1.0.
      {"HandlerFlagGivenAFraction",
       sceneWith(
           buttonWith(R"({"target": "Hoop/Net", "handler": "SlTestTarget.light", "arg": 1.0})")),
       {},
       {kScene, "Menu/Play", "Button.onClick", "a flag"}},
      {"HandlerMissingItsArgument",
       sceneWith(buttonWith(R"({"target": "Hoop/Net", "handler": "SlTestTarget.hitWith"})")),
       {},
       {kScene, "Menu/Play", "Button.onClick"}},
      {"HandlerGivenAnArgumentItDoesNotTake",
       sceneWith(buttonWith(R"({"target": "Hoop/Net", "handler": "SlTestTarget.hit", "arg": 1})")),
       {},
       {kScene, "Menu/Play", "Button.onClick"}},
      {"HandlerTargetLackingTheType",
       sceneWith(buttonWith(R"({"target": "Hoop", "handler": "SlTestTarget.hit"})")),
       {},
       {kScene, "Menu/Play", "Button.onClick", "Hoop"}},
      {"HandlerWithoutTarget",
       sceneWith(buttonWith(R"({"handler": "SlTestTarget.hit"})")),
       {},
       {kScene, "Menu/Play", "Button.onClick", "target"}},
      {"UnknownKeyOnAnObject",
       sceneWith(R"({"name": "Hoop2", "positon": [0, 0, 0]})"),
       {},
       {kScene, "Hoop2", "positon"}},
      {"PositionOfTwo",
       sceneWith(R"({"name": "Hoop2", "position": [0, 0]})"),
       {},
       {kScene, "Hoop2", "position"}},
      {"RectOfThree",
       sceneWith(R"({"name": "Panel", "rect": [0, 0, 10]})"),
       {},
       {kScene, "Panel", "rect"}},
      {"ActiveGivenANumber",
       sceneWith(R"({"name": "Panel", "active": 0})"),
       {},
       {kScene, "Panel", "active"}},
      {"ObjectWithoutAName",
       sceneWith(R"({"name": "Menu", "children": [{"position": [0, 0, 0]}]})"),
       {},
       {kScene, "Menu", "name"}},
      {"NameWithASlash", sceneWith(R"({"name": "a/b"})"), {}, {kScene, "name", "a/b"}},
      {"BadJson", R"({"scene": 1, "objects": [)", {}, {kScene, "JSON"}},
      {"NotAnObject", R"([1, 2])", {}, {kScene}},
      {"WrongSceneIndex", R"({"scene": 2, "objects": []})", {}, {kScene, "scene", "1"}},
      {"NoSceneIndex", R"({"objects": []})", {}, {kScene, "scene"}},
      {"UnknownKeyInTheFile", R"({"scene": 1, "objcts": []})", {}, {kScene, "objcts"}},
      {"IncludeOfAMissingPrefab",
       R"({"scene": 1, "include": ["prefabs/none.json"]})",
       {},
       {kScene, "include", "prefabs/none.json"}},
      {"IncludeOutsideTheAssets",
       R"({"scene": 1, "include": ["../scenes/00-good.json"]})",
       {},
       {kScene, "include", "../scenes/00-good.json"}},
      {"PrefabIncludingItself",
       R"({"scene": 1, "include": ["prefabs/loop.json"]})",
       {{"prefabs/loop.json",
         R"({"include": ["prefabs/loop.json"], "objects": [{"name": "Loop"}]})"}},
       {"prefabs/loop.json", "include"}},
      {"PrefabsIncludingEachOther",
       R"({"scene": 1, "include": ["prefabs/a.json"]})",
       {{"prefabs/a.json", R"({"include": ["prefabs/b.json"]})"},
        {"prefabs/b.json", R"({"include": ["prefabs/a.json"]})"}},
       {"prefabs/a.json", "include"}},
      {"FaultInAnIncludedPrefab",
       R"({"scene": 1, "include": ["prefabs/overlay.json"]})",
       {{"prefabs/overlay.json",
         R"({"objects": [{"name": "Overlay", "components": [{"type": "SlTestProbe", "count": "x"}]}]})"}},
       {"prefabs/overlay.json", "Overlay", "SlTestProbe.count"}},
      {"FaultInATemplatesPrefab",
       R"({"scene": 1, "templates": [{"name": "Bad", "prefab": "prefabs/broken.json"}]})",
       {{"prefabs/broken.json",
         R"({"objects": [{"name": "Broken", "components": [{"type": "SlTestProbe", "on": "yes"}]}]})"}},
       {"prefabs/broken.json", "Broken", "SlTestProbe.on"}},
      {"TemplateOfAMissingPrefab",
       R"({"scene": 1, "templates": [{"name": "Gone", "prefab": "prefabs/gone.json"}]})",
       {},
       {kScene, "templates", "prefabs/gone.json"}},
      {"TemplatePrefabWithTwoRoots",
       R"({"scene": 1, "templates": [{"name": "Two", "prefab": "prefabs/two.json"}]})",
       {{"prefabs/two.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})"}},
       {"prefabs/two.json", "objects"}},
  };
}

class RefusedScene : public SceneFiles, public ::testing::WithParamInterface<BadFile> {};

// Loads a good scene first, then asks for the bad one. The refusal must explain itself in one line
// and must leave the world as it was, so the loader may not clear the old scene before the new one
// is known to be good.
TEST_P(RefusedScene, OneErrorNamesTheFileThePathAndTheFieldAndTheOldSceneStays) {
  write("scenes/00-good.json", R"({"scene": 0, "objects": [{"name": "Keeper"}]})");
  write("prefabs/ball.json",
        R"({"objects": [{"name": "Ball", "components": [{"type": "SlTestProbe"}]}]})");
  write(kScene, GetParam().scene);
  // All files are written before the first load: that load makes the library, and the bad scene is
  // later read through the same one.
  for (const auto& [file, text] : GetParam().prefabs) write(file, text);
  ASSERT_TRUE(load(0)) << world.lastSceneError();
  // The address is kept to tell the original object from one rebuilt under the same name.
  GameObject* keeper = world.find("Keeper");

  // Asks the world directly instead of calling load(), so no new library comes between the two
  // scenes.
  EXPECT_FALSE(world.loadSceneNow(1));
  const std::string& error = world.lastSceneError();
  for (const std::string& part : GetParam().mentions)
    EXPECT_NE(error.find(part), std::string::npos) << part << " in: " << error;
  // The whole error must be a single line, even for broken JSON, where the parser contributes to
  // the message.
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  // The index must still belong to the scene that is really in the world, not to the one that was
  // asked for.
  EXPECT_EQ(world.sceneIndex(), 0);
  EXPECT_EQ(world.find("Keeper"), keeper);
  EXPECT_EQ(rootNames(), (std::vector<std::string>{"Keeper"}));
}

INSTANTIATE_TEST_SUITE_P(BadFiles, RefusedScene, ::testing::ValuesIn(badFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers both ways a build index can fail, no file and two files, with a successful load in
// between to show that the folder is otherwise in order.
TEST_F(SceneFiles, BuildIndicesNeedExactlyOneFile) {
  write("scenes/00-good.json", R"({"scene": 0, "objects": [{"name": "Keeper"}]})");
  // A file in the scenes folder that is not a scene must not get in the way of the load below.
  write("scenes/notes.txt", "not a scene");
  // No file carries index 7, and the error has to say which index was missing.
  EXPECT_FALSE(load(7));
  EXPECT_NE(world.lastSceneError().find("7"), std::string::npos) << world.lastSceneError();

  ASSERT_TRUE(load(0)) << world.lastSceneError();
  // Brings a second file for index 0. load() makes a new library, so it sees both files now.
  write("scenes/00-other.json", R"({"scene": 0, "objects": []})");
  // Refused although this index loaded a moment ago: the library does not pick one of the two, and
  // the error names both so that the clash can be found.
  EXPECT_FALSE(load(0));
  EXPECT_NE(world.lastSceneError().find("00-good.json"), std::string::npos)
      << world.lastSceneError();
  EXPECT_NE(world.lastSceneError().find("00-other.json"), std::string::npos)
      << world.lastSceneError();
  // As with a bad file, the scene loaded before the refusal stays in place.
  EXPECT_NE(world.find("Keeper"), nullptr);
}

// ---- the game's own scenes

TEST(GameScenes, EveryBuildIndexHasAFileThatLoads) {
  // The real scenes use the game's own component types, so all of them must be registered, not
  // only the test types above.
  registerAllTypes();
  // The macro is joined to the path at compile time, so the build must define it as a quoted
  // string.
  SceneLibrary library(VARNOK_SOURCE_DIR "/assets");
  World world;
  world.setSceneSource(&library);
  // One world goes through all the scenes in turn, so every load after the first also replaces a
  // real scene. The checks do not stop the test, so one run reports every scene that fails.
  for (int index = 0; index < World::kSceneCount; ++index) {
    EXPECT_FALSE(library.sceneFile(index).empty()) << "no file for build index " << index;
    EXPECT_TRUE(world.loadSceneNow(index)) << world.lastSceneError();
    EXPECT_EQ(world.sceneIndex(), index);
  }
  // The first index past the end must have no file. Adding a scene there without raising
  // kSceneCount fails here, where the loop would have passed it over.
  EXPECT_TRUE(library.sceneFile(World::kSceneCount).empty());
}

}  // namespace
}  // namespace varnok
