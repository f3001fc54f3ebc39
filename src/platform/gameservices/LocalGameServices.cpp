// The stand-in's reports on disk: read and checked at start, rewritten whole and atomically on
// every report. A damaged file is renamed out of the way, never overwritten, so nothing is lost.
#include "platform/gameservices/LocalGameServices.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/Services.hpp"
#include "platform/base/AtomicFile.hpp"
#include "platform/base/Config.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/base/StoredFile.hpp"

namespace varnok {

namespace {

// Keeps reported scores and achievement progress in two maps and mirrors them to one JSON file.
// The constructor fills the maps through load(), which takes the whole document or nothing. An
// accepted report changes its map and goes through keep(), which leaves the writing to the saver
// or does it at once. The flag unsaved_ joins the two ways of saving: it falls when a write
// succeeds or is handed to the background writer, and rises again when that writer reports an
// error.
void answer(const GameServicesDone& done, bool success) {
  if (done) done(success);
}

// Gives nothing for anything but an integer that fits, so 5.0, null and text all fail. The
// unsigned branch stops 9223372036854775808, one past INT64_MAX, from turning negative in the
// cast.
std::optional<int64_t> asInt64(const nlohmann::json& v) {
  if (!v.is_number_integer()) return std::nullopt;
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  return v.get<int64_t>();
}

std::string percentText(double percent) {
  char buf[32];
  // Whole values drop the decimal: 50 gives "50%" and 33.333 gives "33.3%". Rounding can still
  // show 99.96 as "100.0%".
  if (percent == std::floor(percent)) std::snprintf(buf, sizeof buf, "%.0f%%", percent);
  else std::snprintf(buf, sizeof buf, "%.1f%%", percent);
  return buf;
}

}  // namespace

LocalGameServices::LocalGameServices(std::filesystem::path file) : file_(std::move(file)) {
  try {
    load();
  } catch (const std::exception& e) {
    leaderboards_.clear();
    achievements_.clear();
    debugLog("game services: loading " + file_.string() + " failed (" + e.what() +
             "), starting empty");
  }
}

void LocalGameServices::load() {
  StoredDocument stored = readStoredObject(file_);
  if (!stored.present) return;
  if (!stored.damage.empty()) return setAside(stored.damage);
  const nlohmann::json& doc = stored.doc;

  // Entries gather in local maps and move to the members only at the end, so a bad entry halfway
  // leaves none of the earlier ones behind.
  std::map<std::string, Leaderboard> leaderboards;
  std::map<std::string, Achievement> achievements;
  if (doc.contains("leaderboards")) {
    const auto& all = doc["leaderboards"];
    if (!all.is_object()) return setAside("holds leaderboards that are not an object");
    for (const auto& [id, entry] : all.items()) {
      if (!entry.is_object()) return setAside("holds a bad leaderboard \"" + id + "\"");
      // A missing key becomes a null value here, which asInt64 refuses, so missing and mistyped
      // fields end the same way. Scores may be negative; only the report count may not.
      auto best = asInt64(entry.value("best", nlohmann::json()));
      auto last = asInt64(entry.value("last", nlohmann::json()));
      auto reports = asInt64(entry.value("reports", nlohmann::json()));
      if (!best || !last || !reports || *reports < 0)
        return setAside("holds a bad leaderboard \"" + id + "\"");
      leaderboards[id] = {id, *best, *last, *reports};
    }
  }
  if (doc.contains("achievements")) {
    const auto& all = doc["achievements"];
    if (!all.is_object()) return setAside("holds achievements that are not an object");
    for (const auto& [id, percent] : all.items()) {
      // The type is tested first, so that get<double> meets only numbers. One value outside the
      // range, such as 100.5, sets the whole file aside.
      if (!percent.is_number() || !(percent.get<double>() >= 0 && percent.get<double>() <= 100))
        return setAside("holds a bad achievement \"" + id + "\"");
      achievements[id] = {id, percent.get<double>()};
    }
  }
  leaderboards_ = std::move(leaderboards);
  achievements_ = std::move(achievements);
}

void LocalGameServices::setAside(const std::string& why) {
  leaderboards_.clear();
  achievements_.clear();
  setAsideDamaged(file_, why, "game services");
}

// True means either that the saver will write the change later or that it has been written now, so
// it does not prove the report is on disk.
bool LocalGameServices::keep() {
  ++changes_;
  unsaved_ = true;
  return savedBySaver() || saveChanges();
}

bool LocalGameServices::saveChanges() {
  // The wait comes before the flag is read, because the callback of a failed posted write raises
  // unsaved_ again.
  waitForPostedWrite();
  if (!unsaved_) return true;
  if (!save()) return false;
  unsaved_ = false;
  return true;
}

void LocalGameServices::saveChangesWith(BackgroundWriter& writer) {
  if (!unsaved_) return;
  // Lowered before the write is posted: a report arriving meanwhile raises the flag again, and a
  // successful callback leaves it alone, so that newer change still gets written.
  unsaved_ = false;
  notePosted(writer);
  // The bytes are built here, so later reports do not alter a write under way. The callback holds
  // `this`, so the object must still exist when it runs.
  writeFileAtomicallyWith(writer, file_, fileBytes(), [this](const std::string& error) {
    if (error.empty()) return;
    unsaved_ = true;  // written again at the saver's next moment
    debugLog("game services: reports not saved to " + file_.string() + ": " + error);
  });
}

std::string LocalGameServices::fileBytes() const {
  nlohmann::json doc = {{"leaderboards", nlohmann::json::object()},
                        {"achievements", nlohmann::json::object()}};
  for (const auto& [id, board] : leaderboards_)
    doc["leaderboards"][id] = {
        {"best", board.best}, {"last", board.last}, {"reports", board.reports}};
  for (const auto& [id, achievement] : achievements_) doc["achievements"][id] = achievement.percent;
  // With `replace`, invalid UTF-8 in an identifier becomes a replacement character; the strict
  // handler would throw and stop the save.
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool LocalGameServices::save() {
  std::string error;
  if (writeFileAtomically(file_, fileBytes(), &error)) return true;
  debugLog("game services: reports not saved to " + file_.string() + ": " + error);
  return false;
}

void LocalGameServices::signIn(GameServicesDone done) {
  const Config* config = Services::get().config;
  bool refuse = config && config->getInt("gameservices_fail_signin", 0) == 1;
  // A refusal leaves signedIn_ as it was, so an earlier successful sign-in stays in force.
  if (!refuse) signedIn_ = true;
  answer(done, !refuse);
}

void LocalGameServices::reportScore(int64_t score, const std::string& leaderboardId,
                                    GameServicesDone done) {
  if (leaderboardId.empty()) return answer(done, false);
  // A new board starts with the score as both best and last, so a first score of -5 is its best,
  // not 0. Scores 50 and then 30 leave best 50, last 30 and reports 2.
  auto [it, fresh] =
      leaderboards_.try_emplace(leaderboardId, Leaderboard{leaderboardId, score, score, 0});
  Leaderboard& board = it->second;
  if (!fresh) board.best = std::max(board.best, score);
  board.last = score;
  ++board.reports;
  answer(done, keep());
}

void LocalGameServices::reportProgress(const std::string& achievementId, double percent,
                                       GameServicesDone done) {
  // NaN has to be stopped here, since std::clamp would hand it through unchanged.
  if (achievementId.empty() || std::isnan(percent)) return answer(done, false);
  // Clamping keeps the stored value inside the range load() demands; 130 is stored as 100.
  percent = std::clamp(percent, 0.0, 100.0);
  auto [it, fresh] = achievements_.try_emplace(achievementId, Achievement{achievementId, percent});
  // Progress never goes back, as on the platforms.
  if (!fresh) it->second.percent = std::max(it->second.percent, percent);
  answer(done, keep());
}

void LocalGameServices::showLeaderboardUI() {
  ++leaderboardShows_;
  if (PlatformLeaderboardScreen* screen = PlatformLeaderboardScreen::current()) {
    screen->open(screenRows());
  } else {
    debugLog("game services: this scene has no leaderboard screen to open");
  }
}

std::vector<LocalGameServices::Leaderboard> LocalGameServices::leaderboards() const {
  std::vector<Leaderboard> out;
  for (const auto& [id, board] : leaderboards_) out.push_back(board);
  return out;
}

std::vector<LocalGameServices::Achievement> LocalGameServices::achievements() const {
  std::vector<Achievement> out;
  for (const auto& [id, achievement] : achievements_) out.push_back(achievement);
  return out;
}

std::vector<PlatformLeaderboardRow> LocalGameServices::screenRows() const {
  std::vector<PlatformLeaderboardRow> rows;
  for (const auto& [id, board] : leaderboards_) rows.push_back({id, std::to_string(board.best)});
  for (const auto& [id, achievement] : achievements_)
    rows.push_back({id, percentText(achievement.percent)});
  return rows;
}

}  // namespace varnok
