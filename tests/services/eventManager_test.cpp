// The analytics events as the dashboards read them, line for line in the stand-in's file,
// and a sink that fails or throws never reaching the game.
#include "services/eventManager.hpp"

#include <functional>
#include <memory>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/analytics/FileAnalyticsSink.hpp"
#include "platform/base/TestSupport.hpp"
#include "services/ServicesTypes.hpp"

namespace varnok {
namespace {

using platformtest::LogCapture;
using platformtest::readFile;
using platformtest::splitLines;
using platformtest::TempDir;
using testing::ElementsAre;

// Sends analytics events through the installed sink and compares the resulting lines exactly, both
// for direct calls and for calls by name through the type registry. The fixture installs a file
// sink on a temporary directory and restores the previous sink afterwards; lines() reads the file
// anew each time, so an event must be on disk when its call returns. The failure test stands apart
// from the fixture and installs a sink that throws.
class AnalyticsEvents : public testing::Test {
 public:
  AnalyticsEvents() {
    previous = AnalyticsSink::install(std::make_unique<FileAnalyticsSink>(file));
  }
  // Puts the old sink back before the members go, so the file sink is gone by the time its
  // directory is removed.
  ~AnalyticsEvents() override { AnalyticsSink::install(std::move(previous)); }

  std::vector<std::string> lines() const { return splitLines(readFile(file)); }

  TempDir dataDir;
  // Depends on dataDir being declared above it, because members are initialized in declaration
  // order.
  std::filesystem::path file = dataDir / FileAnalyticsSink::kFileName;
  std::unique_ptr<AnalyticsSink> previous;
};

TEST_F(AnalyticsEvents, EachOperationWritesItsLine) {
  struct Case {
    const char* what;
    std::function<void()> send;
    std::vector<std::string> lines;
  };
  // The expected text is exact: no separator stands between the rank and "scene", and booleans are
  // written True and False. eventGameFinish takes enjoyMode before isWin but writes isWin first,
  // so (3, 17, false, true) gives "isWin: True, enjoyMode: False". eventWinGame puts its number
  // into the event name and sends no data.
  const std::vector<Case> cases = {
      {"opening",
       [] { eventManager::eventOpenGame("0.1.0"); },
       {R"({"name":"eventOpenGame","data":"version: 0.1.0"})"}},
      {"third arcade game of a cup, scene 17, won",
       [] { eventManager::eventGameFinish(3, 17, false, true); },
       {R"({"name":"eventGameFinish","data":"rank: 3scene: 17, isWin: True, enjoyMode: False"})"}},
      {"practice of catalogue game 45",
       [] { eventManager::eventGameFinish(46, 52, true, false); },
       {R"({"name":"eventGameFinish","data":"rank: 46scene: 52, isWin: False, enjoyMode: True"})"}},
      {"arcade game lost",
       [] { eventManager::eventGameFinish(10, 32, false, false); },
       {R"({"name":"eventGameFinish","data":"rank: 10scene: 32, isWin: False, enjoyMode: False"})"}},
      {"cup 3 won", [] { eventManager::eventWinGame(3); }, {R"({"name":"eventWinGame3"})"}},
      {"rating yes",
       [] {
         eventManager::eventRateShow();
         eventManager::eventRateYes();
       },
       {R"({"name":"eventRateShow"})", R"({"name":"eventRateYes"})"}},
      {"rating no", [] { eventManager::eventRateNo(); }, {R"({"name":"eventRateNo"})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts without a file, so lines() holds just its own events; removing a file that
    // does not exist yet is no error.
    std::filesystem::remove(file);
    c.send();
    EXPECT_EQ(lines(), c.lines);
  }
}

TEST_F(AnalyticsEvents, RunnerCallsReachTheSameEvents) {
  // This fixture does not register the types itself, so the lookup below needs this call first.
  registerServicesTypes();
  const TypeInfo* type = TypeRegistry::global().find("eventManager");
  ASSERT_NE(type, nullptr);
  for (const char* name : {"eventOpenGame", "eventGameFinish", "eventWinGame", "eventRateShow",
                           "eventRateYes", "eventRateNo"}) {
    const MethodInfo* method = type->method(name);
    ASSERT_NE(method, nullptr) << name;
    // The calls below pass a null instance, which only a static method can take.
    EXPECT_TRUE(method->isStatic) << name;
  }
  type->method("eventGameFinish")->call(nullptr, {1, 3, true, false});
  type->method("eventWinGame")->call(nullptr, {9});
  EXPECT_THAT(
      lines(),
      ElementsAre(
          R"({"name":"eventGameFinish","data":"rank: 1scene: 3, isWin: False, enjoyMode: True"})",
          R"({"name":"eventWinGame9"})"));
}

// The exception must stop inside eventManager and leave exactly one log line, made of the event's
// name and the exception's text.
TEST(AnalyticsSinkFailure, AThrowingSinkIsOneDebugLine) {
  struct Throwing : AnalyticsSink {
    void sendEvent(const std::string&, const AnalyticsParams&) override {
      throw std::runtime_error("offline");
    }
  };
  auto previous = AnalyticsSink::install(std::make_unique<Throwing>());
  LogCapture log;
  EXPECT_NO_THROW(eventManager::eventRateNo());
  EXPECT_THAT(log.lines(), ElementsAre("analytics: eventRateNo not sent: offline"));
  // The sink is global, so without this the throwing one would stay installed for later tests.
  AnalyticsSink::install(std::move(previous));
}

}  // namespace
}  // namespace varnok
