// Script lines of the headless runner. Pointer lines queue events for the following frames; click,
// type, call and pref act at once, between frames, as a tap's handler or a store write would.
#include "app/ScriptRunner.hpp"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <istream>
#include <ostream>

#include "app/StateDump.hpp"
#include "online/WSConnection.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/engine/FieldCodec.hpp"
#include "platform/engine/ParamValue.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/engine/World.hpp"
#include "platform/gfx/UiDrawList.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/HitTest.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

namespace {

constexpr double kLongestSettle = 3;  // seconds a settle waits at most

}  // namespace

// Compares item by item in list order, so the same items in another order count as a change.
// Coordinates and colours are compared exactly: a panel still creeping by a fraction of a pixel is
// not the same look. Only the properties listed here count.
bool sameLook(const std::vector<UiItem>& a, const std::vector<UiItem>& b) {
  auto same = [](const UiItem& x, const UiItem& y) {
    return x.kind == y.kind && x.rect.x == y.rect.x && x.rect.y == y.rect.y &&
           x.rect.width == y.rect.width && x.rect.height == y.rect.height &&
           x.color.r == y.color.r && x.color.g == y.color.g && x.color.b == y.color.b &&
           x.color.a == y.color.a && x.sprite == y.sprite && x.fill == y.fill && x.text == y.text;
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

namespace {

// An empty text gets its own message because a quoted "" is a valid argument and would show as
// nothing but a pair of quotes.
double number(const std::string& text, const char* what) {
  if (auto v = numberFromText(text)) return *v;
  if (text.empty()) throw ScriptError(std::string(what) + " should be a number, not an empty text");
  throw ScriptError(std::string(what) + " should be a number, not \"" + text + "\"");
}

// Turns a failed conversion into a ScriptError, so that run reports it with its line and stops.
nlohmann::json argumentFor(const std::string& text, ParamKind kind) {
  try {
    return paramFromText(text, kind);
  } catch (const ArgumentError& e) {
    throw ScriptError(e.what());
  }
}

// "CLASS.field" names a field of a registered class; anything else is an object name.
const TypeInfo* classOfFieldForm(const std::string& target, std::string& field) {
  // Splits at the first dot. field is written only when the part before it is a registered class,
  // so callers may use it only with a non-null result. An object named "Panel.2" is still found by
  // name as long as no class is called Panel.
  size_t dot = target.find('.');
  if (dot == std::string::npos) return nullptr;
  const TypeInfo* type = TypeRegistry::global().find(target.substr(0, dot));
  if (type) field = target.substr(dot + 1);
  return type;
}

// The object a "CLASS.field" target points at, through the first active component of CLASS.
GameObject* objectInField(World& world, const TypeInfo& type, const std::string& field,
                          const std::string& target) {
  // The field is checked on the type before the scene is searched, so a misspelt field is reported
  // even when no such component is active.
  const FieldInfo* f = type.field(field);
  if (!f) throw ScriptError(type.name + " has no field " + field);
  Component* c = world.findComponent(type.name);
  if (!c) throw ScriptError("no active " + type.name + " in the scene");
  GameObject* o = f->referenced(*c);
  if (!o) throw ScriptError(target + " refers to nothing");
  if (!o->activeInHierarchy()) throw ScriptError(target + " (" + o->name() + ") is inactive");
  return o;
}

// A target with a "/" or a "#" is an object path as the dump prints it; anything else a name.
bool isObjectPath(const std::string& target) {
  return target.find_first_of("/#") != std::string::npos;
}

// T has to be Button or InputField: the message calls anything that is not a Button an input
// field.
template <class T>
T* componentAtPath(World& world, const std::string& path) {
  GameObject* o = objectAtPath(world, path);
  if (!o) throw ScriptError("no object at " + path);
  if (!o->activeInHierarchy()) throw ScriptError(path + " is inactive");
  T* found = o->getComponent<T>();
  if (!found)
    throw ScriptError(path + " has no " + (std::is_same_v<T, Button> ? "button" : "input field"));
  return found;
}

// Passes over objects that have the name but not the component: if two active objects are called
// OK and only the second has a button, the second is taken. named only decides which message is
// given when nothing is found.
template <class T>
T* firstActiveWith(World& world, const std::string& name) {
  if (isObjectPath(name)) return componentAtPath<T>(world, name);
  T* found = nullptr;
  bool named = false;
  world.visitActive([&](GameObject& o) {
    if (o.name() != name) return true;
    named = true;
    found = o.getComponent<T>();
    return !found;
  });
  if (!found && named)
    throw ScriptError(name + " has no " + (std::is_same_v<T, Button> ? "button" : "input field"));
  if (!found) throw ScriptError("no active object named " + name);
  return found;
}

// A text that is not UTF-8 (a damaged store, a cut label) shows with U+FFFD in its place: the
// line stays one JSON object instead of the dump throwing out of the runner.
template <class Json>
std::string jsonLine(const Json& value) {
  // The indent of -1 keeps the whole value on one line, and false leaves characters outside ASCII
  // unescaped.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// A quote counts only at the start of an argument and there is no escape for it: a"b stays as it
// is, while "a b"c gives two arguments, a b and c. quoted, when given, is emptied first and then
// runs parallel to the result: x "12" "" gives three arguments, the last one empty, with false,
// true, true.
std::vector<std::string> splitScriptArguments(const std::string& text, std::vector<bool>* quoted) {
  std::vector<std::string> out;
  if (quoted) quoted->clear();
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    if (text[i] == '"') {
      size_t end = text.find('"', i + 1);
      if (end == std::string::npos) throw ScriptError("a quoted argument is not closed");
      out.push_back(text.substr(i + 1, end - i - 1));
      if (quoted) quoted->push_back(true);
      i = end + 1;
      continue;
    }
    size_t end = text.find_first_of(" \t", i);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(i, end - i));
    if (quoted) quoted->push_back(false);
    i = end;
  }
  return out;
}

// fps must be above 0, as a frame lasts 1 / fps seconds. World, preferences and stream are kept by
// reference and must outlive the runner.
ScriptRunner::ScriptRunner(World& world, PreferenceStore& prefs, std::ostream& out, double fps)
    : world_(world), prefs_(prefs), out_(out), fps_(fps) {}

// Returns 0 at the end of the script, after quit or when stopWhen_ says so, and 2 after a
// ScriptError. Other exceptions go through to the caller. Blank lines and comments count too, so
// the number in a message is the line in the file.
int ScriptRunner::run(std::istream& script, std::ostream& err) {
  std::string line;
  int number = 0;
  // stopWhen_ is asked first, so no further line is read from the stream once the run should end.
  while ((!stopWhen_ || !stopWhen_()) && std::getline(script, line)) {
    ++number;
    // std::getline leaves the carriage return of a CRLF line ending in place, where it would
    // become part of the last argument.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    try {
      if (!execute(line)) break;
    } catch (const ScriptError& e) {
      // Flushed first so that earlier dumps come out before the error when both streams go to the
      // same place.
      out_.flush();
      err << "error: line " << number << ": " << e.what() << '\n';
      return 2;
    }
  }
  out_.flush();
  return 0;
}

// Only quit returns false; blank lines and lines starting with # count as done.
bool ScriptRunner::execute(const std::string& raw) {
  size_t start = raw.find_first_not_of(" \t");
  if (start == std::string::npos || raw[start] == '#') return true;
  std::string line = raw.substr(start);
  size_t space = line.find_first_of(" \t");
  std::string command = line.substr(0, space);
  std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
  // Handled before the arguments are split, because the split would refuse a text with a single
  // quote mark in it.
  if (command == "type") {
    // The text is the rest of the line as it stands, quotes and all.
    size_t from = rest.find_first_not_of(" \t");
    if (from == std::string::npos) throw ScriptError("type takes a target and a text");
    size_t to = rest.find_first_of(" \t", from);
    std::string target = rest.substr(from, to == std::string::npos ? std::string::npos : to - from);
    // Only one separator is taken off, so further spaces belong to the text: two spaces after the
    // target type a text that begins with a space. A target alone sets an empty text.
    type(target, to == std::string::npos ? "" : rest.substr(to + 1));
    return true;
  }
  std::vector<std::string> args = splitScriptArguments(rest);
  auto need = [&](size_t min, size_t max) {
    if (args.size() < min || args.size() > max)
      throw ScriptError(
          command + " takes " +
          (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
          " argument(s)");
  };

  if (command == "wait") {
    need(1, 1);
    waitSeconds(number(args[0], "wait"));
  } else if (command == "down" || command == "move" || command == "up") {
    need(2, 2);
    pointer(command, args);
  } else if (command == "drag") {
    need(4, 5);
    drag(args);
  } else if (command == "click") {
    need(1, 1);
    click(args[0]);
  } else if (command == "call") {
    if (args.empty()) throw ScriptError("call takes CLASS.method and its arguments");
    call(args);
  } else if (command == "load") {
    need(1, 1);
    double n = number(args[0], "the build index");
    // Checked as a double before the cast, so 1.5 is refused instead of being cut to 1.
    if (n != std::floor(n) || n < 0 || n >= World::kSceneCount)
      throw ScriptError("build indices go from 0 to " + std::to_string(World::kSceneCount - 1));
    if (!world_.loadSceneNow(static_cast<int>(n))) throw ScriptError(world_.lastSceneError());
  } else if (command == "dump") {
    need(0, 0);
    out_ << jsonLine(StateDump::capture(world_)) << '\n';
  } else if (command == "prefs") {
    need(0, 0);
    out_ << jsonLine(prefs_.toJson()) << '\n';
  } else if (command == "pref") {
    std::vector<bool> quoted;
    // Split a second time to learn which arguments were quoted: 12 is stored as an integer, "12"
    // as a text.
    args = splitScriptArguments(rest, &quoted);
    need(2, 2);
    setPreference(args[0], args[1], quoted[1]);
  } else if (command == "settle") {
    need(0, 1);
    settle(args.empty() ? kLongestSettle : number(args[0], "settle"));
  } else if (command == "screenshot") {
    need(1, 1);
    // screenshot_ is empty unless something that can take a picture has been set.
    if (!screenshot_) throw ScriptError("screenshot needs the window (--window)");
    std::string why;
    if (!screenshot_(args[0], why)) throw ScriptError(why);
  } else if (command == "quit") {
    return false;
  } else {
    throw ScriptError("unknown command \"" + command + "\"");
  }
  return true;
}

// Frames until the interface has looked the same for a while (a panel has finished moving in, a
// list has filled), or `longest` seconds have passed.
void ScriptRunner::settle(double longest) {
  if (longest < 0) throw ScriptError("settle takes a number of seconds from 0");
  // Both times become frame counts: at 60 frames per second a longest of 3 gives at most 180
  // frames. Running out of them is no error; the script simply goes on.
  auto steady = static_cast<long>(std::lround(kSettledSeconds * fps_));
  auto most = static_cast<long>(std::lround(longest * fps_));
  std::vector<UiItem> last = collectUi(world_, UiState{});
  for (long frame = 0, same = 0; frame < most && same < steady; ++frame) {
    runFrames(1);
    std::vector<UiItem> now = collectUi(world_, UiState{});
    // Any change starts the count again, so the steady frames must follow one another without a
    // break.
    same = sameLook(now, last) ? same + 1 : 0;
    last = std::move(now);
    // Asked after every frame, since run asks only between lines and a settle can last many
    // frames.
    if (stopWhen_ && stopWhen_()) return;
  }
}

// Simulated time holds while a request is in flight: each frame starts once every request under
// way has its reply or has timed out, so a reply is always handled in the frame after its post.
void ScriptRunner::runFrames(long count) {
  for (long i = 0; i < count; ++i) {
    // Looked up in every frame, so a connection that appears during an earlier frame is waited for
    // as well. Without one there is nothing to wait for.
    if (WSConnection* connection = world_.findSystem<WSConnection>()) connection->waitForReplies();
    world_.runFrame(1.0 / fps_);
  }
}

void ScriptRunner::waitSeconds(double seconds) {
  if (seconds < 0) throw ScriptError("wait takes a time of 0 or more seconds");
  // Rounds to the nearest frame: at 60 frames per second, wait 0.5 runs 30 frames and wait 0.001
  // runs none.
  runFrames(std::lround(seconds * fps_));
}

// Any kind other than down and up becomes a move; execute passes only these three. No frame runs
// here, so the event waits in the queue until a later line, such as wait, runs one.
void ScriptRunner::pointer(const std::string& kind, const std::vector<std::string>& args) {
  PointerEvent e;
  e.kind = kind == "down" ? PointerEvent::Kind::Down
                          : (kind == "up" ? PointerEvent::Kind::Up : PointerEvent::Kind::Move);
  e.position = {static_cast<float>(number(args[0], "x")), static_cast<float>(number(args[1], "y"))};
  world_.input().queue(e);
}

void ScriptRunner::drag(const std::vector<std::string>& args) {
  Vec2 from{static_cast<float>(number(args[0], "x0")), static_cast<float>(number(args[1], "y0"))};
  Vec2 to{static_cast<float>(number(args[2], "x1")), static_cast<float>(number(args[3], "y1"))};
  double seconds = args.size() > 4 ? number(args[4], "the drag time") : 0.1;
  if (seconds < 0) throw ScriptError("a drag takes 0 or more seconds");
  // At 60 frames per second the default of 0.1 gives 6 steps: down, five moves at 1/6 to 5/6 of
  // the way, then up, each followed by a frame, seven in all. The minimum of 1 also keeps the
  // division below from being by zero; a drag of 0 seconds is then just down and up.
  long steps = std::max(1L, std::lround(seconds * fps_));
  Input& in = world_.input();
  in.queue({PointerEvent::Kind::Down, from});
  runFrames(1);
  for (long i = 1; i < steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    in.queue({PointerEvent::Kind::Move, from + (to - from) * t});
    runFrames(1);
  }
  in.queue({PointerEvent::Kind::Up, to});
  runFrames(1);
}

// Presses the button directly, without pointer events or a position. A target that cannot be found
// stops the script, but a button that is covered or disabled is only noted in the debug log, as a
// tap there would do nothing either.
void ScriptRunner::click(const std::string& target) {
  std::string field;
  Button* button = nullptr;
  if (const TypeInfo* type = classOfFieldForm(target, field)) {
    GameObject* o = objectInField(world_, *type, field, target);
    button = o->getComponent<Button>();
    if (!button) throw ScriptError(target + " (" + o->name() + ") has no button");
  } else {
    button = firstActiveWith<Button>(world_, target);
  }
  if (blockedByModal(world_, *button)) {
    debugLog("click " + target + ": an open popup lies above it");
    return;
  }
  if (!button->press()) debugLog("click " + target + ": the button is disabled");
}

// Takes the same forms of target as click: CLASS.field, an object path or a plain name. The text
// goes in with one setText call, not key by key.
void ScriptRunner::type(const std::string& target, const std::string& text) {
  std::string field;
  InputField* input = nullptr;
  if (const TypeInfo* type = classOfFieldForm(target, field)) {
    GameObject* o = objectInField(world_, *type, field, target);
    input = o->getComponent<InputField>();
    if (!input) throw ScriptError(target + " (" + o->name() + ") has no input field");
  } else {
    input = firstActiveWith<InputField>(world_, target);
  }
  input->setText(text);
}

// An unquoted whole number is an integer, as the game stores counts and flags; anything else, or
// anything quoted ("12" included), is a text.
void ScriptRunner::setPreference(const std::string& key, const std::string& value, bool quoted) {
  if (key.empty()) throw ScriptError("pref takes a key that is not empty");
  // Digits with an optional minus in front: -5 is whole, while +5, 1.5 and a lone minus are texts.
  // The test for an empty value has to stand before value[0] is read.
  bool whole =
      !quoted && !value.empty() &&
      value.find_first_not_of("0123456789", value[0] == '-' ? 1 : 0) == std::string::npos &&
      value != "-";
  if (!whole) {
    prefs_.setString(key, value);
  } else {
    // strtoll sets errno on overflow but does not clear it on success, so an older ERANGE would
    // refuse a good number.
    errno = 0;
    long long n = std::strtoll(value.c_str(), nullptr, 10);
    // The range is tested before the cast, so 2147483648 is refused instead of being stored as
    // another number.
    if (errno == ERANGE || n < INT32_MIN || n > INT32_MAX)
      throw ScriptError("pref " + key + ": " + value +
                        " does not fit a stored integer (quote it for a text)");
    prefs_.setInt(key, static_cast<int>(n));
  }
  // Written out at once, not left for a later save.
  prefs_.flush();
}

// Class, method, number of arguments and their conversion are all checked before anything runs, so
// a faulty line has no partial effect. args[0] is the target, which is why the count is one less
// than the size; execute makes sure that it is there.
void ScriptRunner::call(const std::vector<std::string>& args) {
  const std::string& target = args[0];
  size_t dot = target.find('.');
  if (dot == std::string::npos)
    throw ScriptError("call takes CLASS.method, not \"" + target + "\"");
  std::string className = target.substr(0, dot);
  std::string methodName = target.substr(dot + 1);
  const TypeInfo* type = TypeRegistry::global().find(className);
  if (!type) throw ScriptError("unknown class " + className);
  const MethodInfo* method = type->method(methodName);
  if (!method) throw ScriptError(className + " has no operation " + methodName);
  if (args.size() - 1 != method->params.size())
    throw ScriptError(target + " takes " + std::to_string(method->params.size()) + " argument(s)");
  std::vector<nlohmann::json> values;
  for (size_t i = 0; i < method->params.size(); ++i)
    values.push_back(argumentFor(args[i + 1], method->params[i]));
  // Stays null for a static method, which therefore works without an active component in the
  // scene.
  Component* self = nullptr;
  if (!method->isStatic) {
    self = world_.findComponent(className);
    if (!self) throw ScriptError("no active " + className + " in the scene");
  }
  try {
    method->call(self, values);
  } catch (const ArgumentError& e) {
    // A wrong argument is a mistake in the script and stops it. Any other exception comes from the
    // called method; it is logged and the script goes on with the next line.
    throw ScriptError(target + ": " + e.what());
  } catch (const std::exception& e) {
    errorLog(target + " failed: " + e.what());
  }
}

}  // namespace varnok
