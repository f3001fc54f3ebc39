// Registered operations and fields as the runner's `call`, button handlers and the scene loader use
// them: arguments are checked before anything runs, and values that do not fit are refused.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/Handler.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok::enginetest {
namespace {

using nlohmann::json;
using testing::HasSubstr;

// Writes every call down as text, so a test can compare both the converted arguments and the
// number of calls in one step.
class Pitcher : public Component {
 public:
  void aim(int lane, float force, bool spin, std::string label) {
    // std::to_string prints a float with six decimals, which is why 1.5 is expected as "1.500000".
    calls.push_back(std::to_string(lane) + " " + std::to_string(force) + " " +
                    (spin ? "spin" : "flat") + " " + label);
  }
  void reset() { calls.push_back("reset"); }
  void pick(int lane) { calls.push_back("pick " + std::to_string(lane)); }
  // The widest unsigned parameter: its top value, 18446744073709551615, does not fit a signed
  // 64-bit integer.
  void seed(unsigned long long value) { calls.push_back("seed " + std::to_string(value)); }
  static void announce(std::string what) { announced = what; }

  // The names given here are the ones that the lookups, handlers and field cases below use, so
  // renaming one means changing them too.
  static void describe(TypeBuilder<Pitcher>& t) {
    t.field("lane", &Pitcher::lane)
        .field("tint", &Pitcher::tint)
        .field("aimAt", &Pitcher::aimAt)
        .field("lanes", &Pitcher::lanes)
        .field("target", &Pitcher::target)
        .method("aim", &Pitcher::aim)
        .method("reset", &Pitcher::reset)
        .method("pick", &Pitcher::pick)
        .method("seed", &Pitcher::seed)
        .action("announce", &Pitcher::announce);
  }

  int lane = 0;
  Color tint;
  Vec3 aimAt;
  std::vector<int> lanes;
  ObjectRef target;
  std::vector<std::string> calls;
  // Shared by all tests of the process and not reset between them. A test may only check it after
  // making its own call.
  inline static std::string announced;
};

class RegistryTest : public EngineTest {
 protected:
  // Registers the type before the first Pitcher is spawned. This runs for every test, so it relies
  // on a repeated add() returning the entry that already exists.
  RegistryTest() : type(TypeRegistry::global().add<Pitcher>("EngineTestPitcher")) {
    pitcher = spawn<Pitcher>("Mound");
  }
  const TypeInfo& type;
  Pitcher* pitcher = nullptr;
};

// Checks the parameter kinds read off the C++ signature, and that lookup by name, lookup through a
// component and a second registration all lead to one TypeInfo.
TEST_F(RegistryTest, DescribesParametersByKind) {
  const MethodInfo* aim = type.method("aim");
  ASSERT_NE(aim, nullptr);
  EXPECT_EQ(aim->params, (std::vector<ParamKind>{ParamKind::Int, ParamKind::Float, ParamKind::Bool,
                                                 ParamKind::Text}));
  EXPECT_FALSE(aim->isStatic);
  EXPECT_TRUE(type.method("announce")->isStatic);
  EXPECT_EQ(type.method("throw"), nullptr);
  EXPECT_EQ(TypeRegistry::global().find("EngineTestPitcher"), &type);
  EXPECT_EQ(pitcher->type(), &type);
  EXPECT_EQ(&TypeRegistry::global().add<Pitcher>("EngineTestPitcher"),
            &type);  // a repeat is the same
}

// One argument list for aim(), with the text it should record.
struct CallCase {
  const char* args;    // JSON array
  const char* result;  // the recorded call, or nullptr when refused
  friend void PrintTo(const CallCase& c, std::ostream* os) { *os << c.args; }
};

class MethodCalls : public RegistryTest, public testing::WithParamInterface<CallCase> {};

// A refusal must come before the method runs, so these cases also require that calls is still
// empty. A half-converted list must not reach the pitcher.
TEST_P(MethodCalls, ConvertArgumentsByParameterOrRefuseBeforeCalling) {
  const CallCase& c = GetParam();
  // Splits the JSON array into one value per argument, which is the form call() takes.
  std::vector<json> args = json::parse(c.args).get<std::vector<json>>();
  const MethodInfo* aim = type.method("aim");
  if (c.result) {
    EXPECT_NO_THROW(aim->call(pitcher, args));
    EXPECT_EQ(pitcher->calls, std::vector<std::string>{c.result});
  } else {
    EXPECT_THROW(aim->call(pitcher, args), ArgumentError);
    EXPECT_TRUE(pitcher->calls.empty());
  }
}

// Conversion is strict on kinds, with two allowances: a whole number may stand for a float, and 0
// or 1 for a flag. Most refused rows spoil a single argument or the count, so each rule is tried
// on its own.
INSTANTIATE_TEST_SUITE_P(
    Arguments, MethodCalls,
    testing::Values(CallCase{R"([2, 1.5, true, "left"])", "2 1.500000 spin left"},
                    CallCase{R"([2, 3, 1, "left"])",
                             "2 3.000000 spin left"},  // whole number, 1 as a flag
                    CallCase{R"([-1, 0, 0, ""])", "-1 0.000000 flat "},
                    CallCase{R"([2.5, 1, true, "left"])", nullptr},  // not an integer
                    CallCase{R"(["2", 1, true, "left"])", nullptr},  // a text for a number
                    CallCase{R"([2, "1", true, "left"])", nullptr},
                    CallCase{R"([2, 1, 2, "left"])", nullptr},  // 2 is no flag
                    CallCase{R"([2, 1, "true", "left"])", nullptr},
                    CallCase{R"([2, 1, true, 5])", nullptr},  // a number for a text
                    CallCase{R"([2, 1, null, "left"])", nullptr},
                    CallCase{R"([2, 1, true])", nullptr},                      // too few
                    CallCase{R"([2, 1, true, "left", 9])", nullptr},           // too many
                    CallCase{R"([10000000000, 1, true, "left"])", nullptr}));  // beyond an int

TEST_F(RegistryTest, WholeNumbersFitEveryIntegerParameterTheyAreWithin) {
  const MethodInfo* seed = type.method("seed");
  // json(7) is stored as signed, whereas a parsed non-negative number is stored as unsigned. The
  // check has to go by the value, not by the stored type.
  EXPECT_NO_THROW(seed->call(pitcher, {json(7)}));  // made in code: a signed integer
  EXPECT_NO_THROW(seed->call(pitcher, {json::parse("18446744073709551615")}));
  // Without a range check, -1 would wrap round to 18446744073709551615.
  EXPECT_THROW(seed->call(pitcher, {json(-1)}), ArgumentError);
  // One below the lowest int is refused, and the lowest int itself is accepted in the next line.
  EXPECT_THROW(type.method("pick")->call(pitcher, {json(-2147483649LL)}), ArgumentError);
  EXPECT_NO_THROW(type.method("pick")->call(pitcher, {json(-2147483648LL)}));
  EXPECT_EQ(pitcher->calls,
            (std::vector<std::string>{"seed 7", "seed 18446744073709551615", "pick -2147483648"}));
}

TEST_F(RegistryTest, StaticActionsNeedNoComponent) {
  // Null is accepted as the component because announce is static. Its argument count is still
  // checked, as the last line of the test shows.
  type.method("announce")->call(nullptr, {json("kick-off")});
  EXPECT_EQ(Pitcher::announced, "kick-off");
  EXPECT_THROW(type.method("announce")->call(nullptr, {}), ArgumentError);
}

// Of the three requests one can run. The other two must leave a log line, not an exception, and
// must not disturb the good one.
TEST_F(RegistryTest, AnOperationCanBeCalledLaterByName) {
  pitcher->invokeOperation(0.1, "reset");
  pitcher->invokeOperation(0.1, "pick");  // takes a parameter: refused
  pitcher->invokeOperation(0.1, "no such op");
  // 10 frames are about 0.167 s, enough for the delay of 0.1 s to run out.
  frames(10);
  EXPECT_EQ(pitcher->calls, std::vector<std::string>{"reset"});
  EXPECT_THAT(log.text(), HasSubstr("no operation pick"));
  EXPECT_THAT(log.text(), HasSubstr("no operation no such op"));
}

TEST_F(RegistryTest, AHandlerFindsItsTargetWhenItRunsAndLogsWhatItCannotDo) {
  // The handler keeps the object, the type name and the method name, not a component pointer. That
  // lets the same pick be used again at the end, after its target is gone.
  HandlerRef pick{ObjectRef(&pitcher->gameObject()), "EngineTestPitcher", "pick", json(3)};
  invokeHandler(pick);
  EXPECT_EQ(pitcher->calls, std::vector<std::string>{"pick 3"});

  // From here on each call fails in a different place: the argument, the method, the type, and
  // then the component on an existing object.
  invokeHandler({ObjectRef(&pitcher->gameObject()), "EngineTestPitcher", "pick", json("three")});
  invokeHandler({ObjectRef(&pitcher->gameObject()), "EngineTestPitcher", "unknown", {}});
  invokeHandler({ObjectRef(&pitcher->gameObject()), "NoSuchType", "pick", json(1)});
  invokeHandler({ObjectRef(world->createObject("Empty")), "EngineTestPitcher", "reset", {}});
  // A static action works through a handler as well, with its argument passed on.
  invokeHandler(
      {ObjectRef(&pitcher->gameObject()), "EngineTestPitcher", "announce", json("static")});
  world->destroy(&pitcher->gameObject());
  frames(1);
  // The destroyed object and the object without a Pitcher end in the same message, "has no target
  // component".
  EXPECT_NO_THROW(invokeHandler(pick));  // its target is gone
  EXPECT_EQ(Pitcher::announced, "static");
  // Read once, after all the failures, so the checks below do not depend on the order of the log
  // lines.
  const std::string text = log.text();
  EXPECT_THAT(text,
              HasSubstr("handler EngineTestPitcher.pick failed: argument 1 should be an integer"));
  EXPECT_THAT(text, HasSubstr("handler EngineTestPitcher.unknown is not registered"));
  EXPECT_THAT(text, HasSubstr("handler NoSuchType.pick is not registered"));
  EXPECT_THAT(text, HasSubstr("handler EngineTestPitcher.reset has no target component"));
  EXPECT_THAT(text, HasSubstr("handler EngineTestPitcher.pick has no target component"));
}

// Resolves paths among the world's active objects.
class WorldPaths : public LoadContext {
 public:
  explicit WorldPaths(World& world) : world_(world) {}
  // Turns a missing path into a FieldError, the type that the refused cases expect, so "Nowhere"
  // fails like a value of the wrong kind.
  GameObject* object(const std::string& path) override {
    GameObject* o = world_.find(path);
    if (!o) throw FieldError("no object " + path);
    return o;
  }
  Component* component(const std::string&, const TypeInfo&) override { return nullptr; }
  bool knowsType(std::string_view name) const override { return TypeRegistry::global().find(name); }

 private:
  World& world_;
};

// One JSON value offered to one field of Pitcher, and what the field should write back afterwards.
struct FieldCase {
  const char* field;
  const char* value;    // JSON
  const char* written;  // JSON read back through the field, or nullptr when refused
  friend void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.field << " = " << c.value; }
};

class FieldValues : public RegistryTest, public testing::WithParamInterface<FieldCase> {};

// Goes through read() and then write(), so a value must survive the round trip in the form a field
// writes, which may differ from the form it was given in.
TEST_P(FieldValues, AreReadWhenTheyFitAndRefusedWithAReasonWhenNot) {
  // Gives the path "Hoop" something to resolve to in the target cases.
  world->createObject("Hoop");
  WorldPaths paths(*world);
  const FieldCase& c = GetParam();
  const FieldInfo* f = type.field(c.field);
  ASSERT_NE(f, nullptr);
  json value = json::parse(c.value);
  if (c.written) {
    EXPECT_NO_THROW(f->read(*pitcher, value, paths));
    // Both sides are compared as JSON values, not as text, so spacing does not matter.
    EXPECT_EQ(f->write(*pitcher), json::parse(c.written));
  } else {
    EXPECT_THROW(f->read(*pitcher, value, paths), FieldError);
  }
}

// Colours come in several forms and are written back in one, four channels: "#ff0000" becomes
// [1.0, 0.0, 0.0, 1.0], with alpha 1 when none is given. Eight digits carry their own alpha. A
// null target is a valid value, meaning no object.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldValues,
    testing::Values(
        FieldCase{"lane", "3", "3"}, FieldCase{"lane", "3.5", nullptr},
        FieldCase{"lane", R"("3")", nullptr},
        FieldCase{"tint", R"("#ff0000")", "[1.0, 0.0, 0.0, 1.0]"},
        FieldCase{"tint", R"("#ffffff00")", "[1.0, 1.0, 1.0, 0.0]"},
        FieldCase{"tint", "[0, 1, 0]", "[0.0, 1.0, 0.0, 1.0]"},
        FieldCase{"tint", R"("#ff00")", nullptr}, FieldCase{"tint", R"("#gg0000")", nullptr},
        FieldCase{"tint", "[2, 0, 0]", nullptr}, FieldCase{"aimAt", "[1, 2, 3]", "[1.0, 2.0, 3.0]"},
        FieldCase{"aimAt", "[1, 2]", nullptr}, FieldCase{"lanes", "[1, 2]", "[1, 2]"},
        FieldCase{"lanes", "[1, 2.5]", nullptr}, FieldCase{"lanes", "{}", nullptr},
        FieldCase{"target", R"("Hoop")", R"("Hoop")"}, FieldCase{"target", "null", "null"},
        FieldCase{"target", "7", nullptr}, FieldCase{"target", R"("Nowhere")", nullptr}));

}  // namespace
}  // namespace varnok::enginetest
