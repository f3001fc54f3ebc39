// The monkey's actions. Each one queues pointer events the way the desktop front end does (a
// press also moves the keyboard focus), one event a frame, and runs the frames it needs.
#include "MonkeyPlayer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "MonkeyText.hpp"
#include "platform/ui/HitTest.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok::monkey {

namespace {

std::string at(Vec2 p) {
  char text[48];
  std::snprintf(text, sizeof text, "%.0f %.0f", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}

// Printable in one line of a report: control bytes and long runs are cut down.
std::string printable(const std::string& text) {
  std::string shown = text.size() > 60 ? text.substr(0, 60) + "..." : text;
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return "\"" + shown + "\" (" + std::to_string(text.size()) + " bytes)";
}

// A few points of the rectangle, its centre first: the first that reaches `wanted` is the one.
template <class Target, class Finder>
bool reachablePoint(const Rect& rect, Target* wanted, Finder&& topmostAt, std::mt19937_64& rng,
                    Vec2& point) {
  if (rect.width <= 0 || rect.height <= 0) return false;
  std::uniform_real_distribution<float> fx(rect.x + 1, rect.x + std::max(rect.width - 1, 1.0f));
  std::uniform_real_distribution<float> fy(rect.y + 1, rect.y + std::max(rect.height - 1, 1.0f));
  for (int attempt = 0; attempt < 4; ++attempt) {
    Vec2 p = attempt == 0 ? rect.center() : Vec2{fx(rng), fy(rng)};
    if (topmostAt(p) == wanted) {
      point = p;
      return true;
    }
  }
  return false;
}

}  // namespace

MonkeyPlayer::MonkeyPlayer(World& world, uint64_t seed, double fps, FrameStepper step)
    : world_(world), rng_(seed), fps_(fps), step_(std::move(step)) {}

Action MonkeyPlayer::next() {
  using Chooser = Action (MonkeyPlayer::*)();
  struct Weighted {
    int weight;
    Chooser choose;
  };
  // Buttons on screen most of all, since they open the rest of the game; throws next, since
  // most scenes are games.
  static constexpr std::array<Weighted, 7> kActions = {{
      {30, &MonkeyPlayer::tapButtonOnScreen},
      {12, &MonkeyPlayer::tapAnywhere},
      {20, &MonkeyPlayer::throwingDrag},
      {7, &MonkeyPlayer::wanderingDrag},
      {12, &MonkeyPlayer::typeIntoField},
      {8, &MonkeyPlayer::pressNextButton},
      {11, &MonkeyPlayer::idle},
  }};
  int total = 0;
  for (const Weighted& w : kActions) total += w.weight;
  int pick = between(0, total - 1);
  for (const Weighted& w : kActions) {
    if (pick < w.weight) return (this->*w.choose)();
    pick -= w.weight;
  }
  return idle();
}

// --- the actions

Action MonkeyPlayer::tapButtonOnScreen() {
  std::vector<Reachable> buttons = buttonsOnScreen();
  if (buttons.empty()) return tapAnywhere();
  Reachable target = buttons[static_cast<size_t>(between(0, static_cast<int>(buttons.size()) - 1))];
  // Sometimes two or three quick taps, as an impatient player gives.
  int taps = between(0, 4) == 0 ? between(2, 3) : 1;
  std::vector<long> holds;
  for (int i = 0; i < taps; ++i) holds.push_back(between(0, 3));
  return {"tap " + at(target.point) + " on " + target.name +
              (taps > 1 ? " x" + std::to_string(taps) : ""),
          [this, p = target.point, holds] {
            for (long held : holds) {
              down(p);
              step_(held);
              up(p);
            }
          }};
}

Action MonkeyPlayer::tapAnywhere() {
  Vec2 p = anywhere();
  bool longPress = between(0, 5) == 0;
  long held = longPress ? framesFor(uniform(0.5f, 2.0f)) : between(0, 4);
  return {(longPress ? "long press " : "tap ") + at(p), [this, p, held] {
            down(p);
            step_(held);
            up(p);
          }};
}

// A flick upward from the lower part of the screen, the way balls are thrown.
Action MonkeyPlayer::throwingDrag() {
  Vec2 from{uniform(100, 980), uniform(100, 800)};
  Vec2 to{from.x + uniform(-500, 500), from.y + uniform(100, 1300)};
  long steps = std::max(1L, framesFor(uniform(0.03f, 0.6f)));
  return {"throw " + at(from) + " -> " + at(to) + " in " + std::to_string(steps) + " frames",
          [this, from, to, steps] {
            down(from);
            for (long i = 1; i < steps; ++i)
              move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            up(to);
          }};
}

// A finger that wanders in several legs, sometimes resting, sometimes off the canvas.
Action MonkeyPlayer::wanderingDrag() {
  struct Leg {
    Vec2 to;
    long steps, rest;
  };
  Vec2 start = anywhere();
  std::string path = at(start);
  std::vector<Leg> legs(static_cast<size_t>(between(2, 6)));
  for (Leg& leg : legs) {
    leg = {anywhere(), between(1, 12), between(0, 3) == 0 ? between(1, 30) : 0};
    path += " -> " + at(leg.to);
  }
  return {"drag " + path, [this, start, legs] {
            Vec2 p = start;
            down(p);
            for (const Leg& leg : legs) {
              for (long i = 1; i <= leg.steps; ++i)
                move(p + (leg.to - p) * (static_cast<float>(i) / static_cast<float>(leg.steps)));
              step_(leg.rest);
              p = leg.to;
            }
            up(p);
          }};
}

Action MonkeyPlayer::typeIntoField() {
  std::vector<Reachable> fields = fieldsOnScreen();
  if (fields.empty()) {
    if (keyboard_.focused()) return typeBursts("type into the focused field");
    return tapAnywhere();
  }
  Reachable target = fields[static_cast<size_t>(between(0, static_cast<int>(fields.size()) - 1))];
  Action typing = typeBursts("tap " + at(target.point) + " on " + target.name + ", type");
  return {typing.description, [this, p = target.point, type = typing.play] {
            down(p);
            up(p);
            type();
          }};
}

// Every button of the scene in turn, hidden behind others or not, as long as no popup covers it.
Action MonkeyPlayer::pressNextButton() {
  std::vector<Button*> buttons = roster();
  for (size_t tried = 0; tried < buttons.size(); ++tried) {
    Button* b = buttons[rosterCursor_++ % buttons.size()];
    if (blockedByModal(world_, *b)) continue;
    return {"press " + b->gameObject().name(), [this, button = Handle<Button>(b)] {
              if (Button* live = button.get()) live->press();
              step_(1);
            }};
  }
  return idle();
}

Action MonkeyPlayer::idle() {
  long frames = framesFor(uniform(0.1f, 3.0f));
  return {"wait " + std::to_string(frames) + " frames", [this, frames] { step_(frames); }};
}

// --- what is on screen

std::vector<MonkeyPlayer::Reachable> MonkeyPlayer::buttonsOnScreen() {
  std::vector<Button*> candidates;
  world_.visitActive([&](GameObject& o) {
    auto* b = o.getComponent<Button>();
    if (b && b->isActiveAndEnabled() && b->interactable && o.getComponent<RectTransform>())
      candidates.push_back(b);
    return true;
  });
  std::vector<Reachable> out;
  for (Button* b : candidates) {
    Vec2 p;
    Rect rect = b->gameObject().getComponent<RectTransform>()->canvasRect();
    if (reachablePoint(
            rect, b, [&](Vec2 q) { return buttonAt(world_, q); }, rng_, p))
      out.push_back({p, b->gameObject().name()});
  }
  return out;
}

std::vector<MonkeyPlayer::Reachable> MonkeyPlayer::fieldsOnScreen() {
  std::vector<InputField*> candidates;
  world_.visitActive([&](GameObject& o) {
    auto* f = o.getComponent<InputField>();
    if (f && f->isActiveAndEnabled() && o.getComponent<RectTransform>()) candidates.push_back(f);
    return true;
  });
  std::vector<Reachable> out;
  for (InputField* f : candidates) {
    Vec2 p;
    Rect rect = f->gameObject().getComponent<RectTransform>()->canvasRect();
    if (reachablePoint(
            rect, f, [&](Vec2 q) { return inputFieldAt(world_, q); }, rng_, p))
      out.push_back({p, f->gameObject().name()});
  }
  return out;
}

std::vector<Button*> MonkeyPlayer::roster() {
  if (world_.sceneIndex() != rosterScene_) {
    rosterScene_ = world_.sceneIndex();
    rosterCursor_ = 0;
  }
  std::vector<Button*> buttons;
  world_.visitActive([&](GameObject& o) {
    if (auto* b = o.getComponent<Button>(); b && b->isActiveAndEnabled()) buttons.push_back(b);
    return true;
  });
  return buttons;
}

// Bursts of text into the focused field, a frame apart, with backspaces between and sometimes
// Enter at the end.
Action MonkeyPlayer::typeBursts(std::string description) {
  struct Burst {
    std::string text;
    int erase;
  };
  std::vector<Burst> bursts(static_cast<size_t>(between(1, 3)));
  std::string typed;
  for (Burst& b : bursts) {
    b = {randomTypedText(rng_), between(0, 3) == 0 ? between(1, 8) : 0};
    typed += b.text + (b.erase ? "<-" + std::to_string(b.erase) : "");
  }
  bool enter = between(0, 2) == 0;
  return {description + " " + printable(typed) + (enter ? " and Enter" : ""),
          [this, bursts, enter] {
            for (const Burst& b : bursts) {
              keyboard_.type(b.text);
              for (int k = 0; k < b.erase; ++k) keyboard_.backspace();
              step_(1);
            }
            if (enter) keyboard_.finish();
          }};
}

// --- pointer and randomness

void MonkeyPlayer::down(Vec2 p) {
  keyboard_.press(world_, p);
  world_.input().queue({PointerEvent::Kind::Down, p});
  step_(1);
}

void MonkeyPlayer::move(Vec2 p) {
  world_.input().queue({PointerEvent::Kind::Move, p});
  step_(1);
}

void MonkeyPlayer::up(Vec2 p) {
  world_.input().queue({PointerEvent::Kind::Up, p});
  step_(1);
}

long MonkeyPlayer::framesFor(double seconds) const { return std::lround(seconds * fps_); }

float MonkeyPlayer::uniform(float from, float to) {
  return std::uniform_real_distribution<float>(from, to)(rng_);
}

int MonkeyPlayer::between(int from, int to) {
  return std::uniform_int_distribution<int>(from, to)(rng_);
}

// Anywhere on the canvas, and a little beyond it, where a finger on the letterbox lands.
Vec2 MonkeyPlayer::anywhere() {
  return {uniform(-40, kCanvasWidth + 40), uniform(-40, kCanvasHeight + 40)};
}

}  // namespace varnok::monkey
