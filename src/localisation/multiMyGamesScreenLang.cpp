// The labels of the my games screen and the catalogue keys they show, in binding order.
// The object names are a contract with the scene file.
#include "localisation/multiMyGamesScreenLang.hpp"

namespace varnok {

screenLang::LabelList multiMyGamesScreenLang::labelList() const {
  return {
      {"TextLoading", "loading"}, {"PanelMyGamesTitle", "mygames"}, {"TextMyGames_0", "active"},
      {"TextMyGames_1", "end"},   {"TextMyGames_2", "invite"},
  };
}

}  // namespace varnok
