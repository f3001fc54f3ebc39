// The online leaderboard screen's boards: bronze, silver, gold and allstar cups won and total
// points, one loaded from the server at each switch, with the points legend on the points board.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "duels/resCharSprites.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Widgets.hpp"
#include "social/LeaderboardModel.hpp"

namespace varnok {

struct RequestScreen;

class WSLeaderboard : public Component {
 public:
  enum class Cups : int { bronze = 0, silver = 1, gold = 2, allstar = 3, totalPoint = 4 };

  Cups gameCups = Cups::totalPoint;
  std::vector<Handle<Button>> buttons;     // index = Cups value
  std::vector<std::string> buttonSprites;  // 0: not selected, 1: selected
  Handle<Image> cupImage;
  std::vector<std::string> cupSprites;  // bronze, silver, gold, allstar
  ObjectRef cupText;
  std::vector<Handle<Label>> pointTexts;
  std::vector<std::string> pointArrays;  // points per cup kind, set at creation
  Handle<resCharSprites> charSprites;
  ObjectRef panelWsLoading;
  ObjectRef leaderboardRowTemplateWinner;
  std::vector<ObjectRef> leaderboardRowTemplates;  // two, alternating from position 4
  std::vector<ObjectRef> list;
  bool isRunning = false;

  void Awake() override;
  void Start() override;

  void actionLeaderboardChange(int i);
  void LeaderboardRequest();
  void wsUpdate();
  void responseAction(std::string data);
  void fillData(const BaseLeaderboardModel& model);
  void clearData();
  void buttonStateHelper();
  void cupStateHelper();
  void setPointText(bool active);

  static void describe(TypeBuilder<WSLeaderboard>& t);

 private:
  RequestScreen requestScreen();
  GameObject* templateFor(size_t position) const;
};

template <>
struct EnumNames<WSLeaderboard::Cups> {
  static const std::array<std::pair<WSLeaderboard::Cups, const char*>, 5>& list();
};

}  // namespace varnok
