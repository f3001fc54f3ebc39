// The narrow door to a phone's game-services platform: sign-in of the local player, scores to
// leaderboards, achievement progress and the platform's own leaderboard screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace varnok {

// Told whether the platform took the request. A platform may call it later, but always on the
// main thread; a call may also throw, which callers catch.
using GameServicesDone = std::function<void(bool success)>;

class GameServicesClient {
 public:
  virtual ~GameServicesClient() = default;

  // Sets the client up with its default configuration and makes it the active provider.
  virtual void initialize() = 0;
  virtual void signIn(GameServicesDone done) = 0;
  virtual void reportScore(int64_t score, const std::string& leaderboardId,
                           GameServicesDone done) = 0;
  // `percent` from 0 to 100; 100 unlocks the achievement.
  virtual void reportProgress(const std::string& achievementId, double percent,
                              GameServicesDone done) = 0;
  virtual void showLeaderboardUI() = 0;

  // The client in use; a recording null one until the app installs another.
  static GameServicesClient& current();
  // Makes `client` current (nullptr: a fresh null client) and hands back the one replaced.
  static std::unique_ptr<GameServicesClient> install(std::unique_ptr<GameServicesClient> client);
};

// Accepts everything and keeps it in memory, for tests and runs without a platform.
class NullGameServices : public GameServicesClient {
 public:
  struct Report {
    std::string id;
    double value;  // the score, or the progress in percent
    friend bool operator==(const Report&, const Report&) = default;
  };

  void initialize() override { ++initializations_; }
  void signIn(GameServicesDone done) override;
  void reportScore(int64_t score, const std::string& leaderboardId, GameServicesDone done) override;
  void reportProgress(const std::string& achievementId, double percent,
                      GameServicesDone done) override;
  void showLeaderboardUI() override { ++leaderboardShows_; }

  int initializations() const { return initializations_; }
  int signIns() const { return signIns_; }
  const std::vector<Report>& scores() const { return scores_; }
  const std::vector<Report>& achievements() const { return achievements_; }
  int leaderboardShows() const { return leaderboardShows_; }

 private:
  int initializations_ = 0;
  int signIns_ = 0;
  std::vector<Report> scores_;
  std::vector<Report> achievements_;
  int leaderboardShows_ = 0;
};

}  // namespace varnok
