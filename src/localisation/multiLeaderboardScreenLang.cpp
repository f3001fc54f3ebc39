// The labels of the online leaderboard and the catalogue keys they show, in binding order.
// The object names are a contract with the scene file.
#include "localisation/multiLeaderboardScreenLang.hpp"

namespace varnok {

screenLang::LabelList multiLeaderboardScreenLang::labelList() const {
  return {
      {"TextLoading", "loading"},
      {"PanelLeaderboardTitle", "leaderboard"},
      {"TextHeaderRank", "rank"},
      {"TextHeaderUsername", "username1"},
      {"TextLeaderboardInfo", "leaderboardinfo"},
      {"TextHeaderTotalPoint", "totalpoint"},
      {"PanelTotalPointTitle", "totalpoint"},
  };
}

}  // namespace varnok
