// Reply bodies as the game server (or anything pretending to be it) might send them, read by every
// reply record of the client. Beyond not crashing: a body that is not a JSON object is nobody's
// reply; an error reply reads as the same error whatever screen asked; a success's lists hold
// exactly the rows sent; and the outcome depends on the JSON value, not on how it is spelled.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzCheck.hpp"
#include "duels/GameEndModel.hpp"
#include "duels/MainModel.hpp"
#include "duels/MyGamesModel.hpp"
#include "events/EventLeaderboardModel.hpp"
#include "events/EventModel.hpp"
#include "notifications/NotificationModel.hpp"
#include "online/WSModels.hpp"
#include "social/FriendsModel.hpp"
#include "social/LeaderboardModel.hpp"

namespace {

using nlohmann::json;
using namespace varnok;

// What a screen makes of a reply: unreadable, an error (with its texts), or a success.
struct Outcome {
  bool readable = false;
  std::optional<ErrorModel> error;
};

template <class Reply>
Outcome outcomeOf(const std::optional<Reply>& reply) {
  Outcome o;
  o.readable = reply.has_value();
  if (reply && reply->error.isError()) o.error = reply->error;
  return o;
}

bool sameError(const ErrorModel& a, const ErrorModel& b) {
  return a.title == b.title && a.message == b.message && a.btnText == b.btnText &&
         a.action == b.action && a.errCode == b.errCode;
}

bool sameOutcome(const Outcome& a, const Outcome& b) {
  if (a.readable != b.readable || a.error.has_value() != b.error.has_value()) return false;
  return !a.error || sameError(*a.error, *b.error);
}

// The number of rows a success's list member holds as sent; nullopt when it is not a list.
std::optional<std::size_t> rowsSent(const json& body, const char* name) {
  auto it = body.find(name);
  if (it == body.end() || !it->is_array()) return std::nullopt;
  return it->size();
}

// Every reply record of the client on one body, with their shared invariants.
struct AllReplies {
  std::optional<BaseSuccessModel> success;
  std::optional<BaseMainModel> main;
  std::optional<BaseMyGamesModel> myGames;
  std::optional<BaseGameEndModel> gameEnd;
  std::optional<BaseFriendsModel> friends;
  std::optional<BaseLeaderboardModel> leaderboard;
  std::optional<BaseEventModel> events;
  std::optional<BaseEventLeaderboardModel> eventLeaderboard;
  std::optional<BaseNotificationModel> notification;

  explicit AllReplies(std::string_view body)
      : success(BaseSuccessModel::CreateFromJSON(body)),
        main(BaseMainModel::CreateFromJSON(body)),
        myGames(BaseMyGamesModel::CreateFromJSON(body)),
        gameEnd(BaseGameEndModel::CreateFromJSON(body)),
        friends(BaseFriendsModel::CreateFromJSON(body)),
        leaderboard(BaseLeaderboardModel::CreateFromJSON(body)),
        events(BaseEventModel::CreateFromJSON(body)),
        eventLeaderboard(BaseEventLeaderboardModel::CreateFromJSON(body)),
        notification(BaseNotificationModel::CreateFromJSON(body)) {}

  Outcome outcomes[9] = {outcomeOf(success),     outcomeOf(main),
                         outcomeOf(myGames),     outcomeOf(gameEnd),
                         outcomeOf(friends),     outcomeOf(leaderboard),
                         outcomeOf(events),      outcomeOf(eventLeaderboard),
                         outcomeOf(notification)};
};

void checkNobodyReads(const AllReplies& r) {
  for (const Outcome& o : r.outcomes)
    FUZZ_CHECK(!o.readable, "a body that is not a JSON object was read as a reply");
}

// An error reply is an error for every screen, with the same texts: its data is never looked at.
void checkErrorsAgree(const AllReplies& r) {
  const Outcome* error = nullptr;
  for (const Outcome& o : r.outcomes)
    if (o.error) error = &o;
  if (!error) return;
  for (const Outcome& o : r.outcomes)
    FUZZ_CHECK(sameOutcome(o, *error), "one screen reads an error reply differently from another");
}

// A success's list holds exactly the rows sent.
template <class Reply>
void checkListRows(const std::optional<Reply>& reply, const json& body) {
  if (!reply || reply->error.isError()) return;
  if (std::optional<std::size_t> sent = rowsSent(body, "data"))
    FUZZ_CHECK(reply->data.size() == *sent, "a success's list lost or gained rows");
}

void checkRows(const AllReplies& r, const json& body) {
  checkListRows(r.friends, body);
  checkListRows(r.leaderboard, body);
  checkListRows(r.events, body);
  checkListRows(r.eventLeaderboard, body);
  if (r.myGames && !r.myGames->error.isError()) {
    const json& data = body.at("data");
    const MyGamesTypeModel& lists = r.myGames->data;
    FUZZ_CHECK(lists.active.size() == data.at("active").size() &&
                   lists.end.size() == data.at("end").size() &&
                   lists.invite.size() == data.at("invite").size(),
               "a my-games list lost or gained rows");
  }
}

// The inner records read on their own give what the envelope gave.
void checkInnerRecords(const AllReplies& r, const json& body) {
  if (r.main && !r.main->error.isError()) {
    std::optional<MainModel> alone = MainModel::CreateFromJSON(body.at("data").dump());
    FUZZ_CHECK(alone && alone->id == r.main->data.id && alone->username == r.main->data.username &&
                   alone->point == r.main->data.point && alone->hasEvent == r.main->data.hasEvent,
               "the profile reads differently inside and outside its envelope");
  }
  if (r.gameEnd && !r.gameEnd->error.isError()) {
    std::optional<GameEndModel> alone = GameEndModel::CreateFromJSON(body.at("data").dump());
    FUZZ_CHECK(alone && alone->youScore == r.gameEnd->data.youScore &&
                   alone->youWin == r.gameEnd->data.youWin &&
                   alone->rivalScore == r.gameEnd->data.rivalScore,
               "the duel verdict reads differently inside and outside its envelope");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view body(reinterpret_cast<const char*>(data), size);
  AllReplies replies(body);
  json parsed = json::parse(body, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    checkNobodyReads(replies);
    return 0;
  }
  checkErrorsAgree(replies);
  checkRows(replies, parsed);
  checkInnerRecords(replies, parsed);

  // The same value spelled the way nlohmann writes it is read the same way by every record.
  std::string respelled = parsed.dump(-1, ' ', false, json::error_handler_t::replace);
  if (respelled.size() == body.size() && respelled == body) return 0;
  if (json::parse(respelled, nullptr, false) != parsed) return 0;  // invalid UTF-8 was replaced
  AllReplies again(respelled);
  for (int i = 0; i < 9; ++i)
    FUZZ_CHECK(sameOutcome(replies.outcomes[i], again.outcomes[i]),
               "a reply reads differently once respelled");
  return 0;
}
