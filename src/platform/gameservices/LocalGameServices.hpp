// The local stand-in for a phone's game-services platform: sign-in succeeds unless the setting
// gameservices_fail_signin = 1 says otherwise, and reports are kept in gameservices.json.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/base/SavedStore.hpp"
#include "platform/gameservices/GameServicesClient.hpp"
#include "platform/gameservices/PlatformLeaderboardScreen.hpp"

namespace varnok {

class LocalGameServices : public GameServicesClient, public SavedStore {
 public:
  static constexpr const char* kFileName = "gameservices.json";

  struct Leaderboard {
    std::string id;
    int64_t best = 0;  // the highest score reported, as a platform ranks the player
    int64_t last = 0;
    int64_t reports = 0;
    friend bool operator==(const Leaderboard&, const Leaderboard&) = default;
  };
  struct Achievement {
    std::string id;
    double percent = 0;  // the highest progress reported, 0 to 100
    friend bool operator==(const Achievement&, const Achievement&) = default;
  };

  // Reads what earlier runs reported. A file that cannot be read as reports is set aside as
  // "<file>.damaged-<UTC time>" with one debug line, and the stand-in starts empty.
  explicit LocalGameServices(std::filesystem::path file);

  void initialize() override { initialized_ = true; }
  void signIn(GameServicesDone done) override;
  // A report is kept at once and saved atomically, at once or, while the store saver looks
  // after the file, at its next saving moment; when saving at once fails it is still kept for
  // the next save, and `done` hears false.
  void reportScore(int64_t score, const std::string& leaderboardId, GameServicesDone done) override;
  void reportProgress(const std::string& achievementId, double percent,
                      GameServicesDone done) override;
  // Opens the scene's stand-in screen, or says in the debug log that the scene has none.
  void showLeaderboardUI() override;

  bool initialized() const { return initialized_; }
  bool signedIn() const { return signedIn_; }
  int leaderboardShows() const { return leaderboardShows_; }
  // What was reported, sorted by identifier.
  std::vector<Leaderboard> leaderboards() const;
  std::vector<Achievement> achievements() const;
  // Leaderboards first, then achievements, as the screen lists them.
  std::vector<PlatformLeaderboardRow> screenRows() const;

  const std::filesystem::path& file() const { return file_; }

  uint64_t changeCount() const override { return changes_; }
  bool hasUnsavedChanges() const override { return unsaved_; }
  bool saveChanges() override;
  void saveChangesWith(BackgroundWriter& writer) override;

 private:
  void load();
  void setAside(const std::string& why);
  bool keep();  // after a change: saved now, or left to the saver
  bool save();
  std::string fileBytes() const;

  std::filesystem::path file_;
  std::map<std::string, Leaderboard> leaderboards_;
  std::map<std::string, Achievement> achievements_;
  bool initialized_ = false;
  bool signedIn_ = false;
  int leaderboardShows_ = 0;
  uint64_t changes_ = 0;
  bool unsaved_ = false;
};

}  // namespace varnok
