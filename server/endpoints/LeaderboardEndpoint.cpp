// "wsLeaderboard": the five boards (four cup kinds and total points), best first, top 100.
// Equal scores share a rank; the row order breaks ties by the older account.
#include "endpoints/Handlers.hpp"
#include "endpoints/Models.hpp"

namespace varnok::server {

namespace {
constexpr int kBoardRows = 100;
}  // namespace

Json wsLeaderboard(Call& c) {
  int type = c.request.integer("leaderboardType");
  if (type < 0 || type >= kBoards) throw refused(Text::noSuchLeaderboard);
  Json rows = Json::array();
  int rank = 0;
  int previous = -1;
  std::vector<BoardRow> board = c.tx.leaderboard(static_cast<Board>(type), kBoardRows);
  for (std::size_t i = 0; i < board.size(); ++i) {
    if (board[i].score != previous) rank = static_cast<int>(i) + 1;
    previous = board[i].score;
    rows.push_back(leaderboardModel(rank, board[i]));
  }
  return rows;
}

}  // namespace varnok::server
