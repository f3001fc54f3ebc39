// The monkey: a seeded random player that taps, drags, throws and types on whatever screen is
// open, leaning toward the buttons and input fields a player can see, and now and then pressing
// every button of the scene in turn so that none is left out. The same seed plays the same game.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Handle.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TextEntry.hpp"

namespace varnok::monkey {

// Runs that many frames of the game; the caller decides how a frame is driven and counted.
using FrameStepper = std::function<void(long frames)>;

// One action, chosen but not yet played: what it will do, and the doing.
struct Action {
  std::string description;
  std::function<void()> play;
};

class MonkeyPlayer {
 public:
  MonkeyPlayer(World& world, uint64_t seed, double fps, FrameStepper step);

  // Chooses the next action from what is on screen now; playing it runs the frames it takes.
  Action next();

 private:
  struct Reachable {
    Vec2 point;
    std::string name;
  };

  Action tapButtonOnScreen();
  Action tapAnywhere();
  Action throwingDrag();
  Action wanderingDrag();
  Action typeIntoField();
  Action pressNextButton();
  Action idle();

  std::vector<Reachable> buttonsOnScreen();
  std::vector<Reachable> fieldsOnScreen();
  std::vector<Button*> roster();
  Action typeBursts(std::string description);

  void down(Vec2 at);
  void move(Vec2 to);
  void up(Vec2 at);
  long framesFor(double seconds) const;

  float uniform(float from, float to);
  int between(int from, int to);
  Vec2 anywhere();

  World& world_;
  std::mt19937_64 rng_;
  double fps_;
  FrameStepper step_;
  TextEntry keyboard_;
  int rosterScene_ = -1;
  size_t rosterCursor_ = 0;
};

}  // namespace varnok::monkey
