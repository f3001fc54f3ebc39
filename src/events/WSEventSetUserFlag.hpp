// The choose-team panel of the team event: sends the chosen team to the server and mirrors it
// into every team event of the stored list.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

struct RequestScreen;

class WSEventSetUserFlag : public Component {
 public:
  ObjectRef panelFlag;
  ObjectRef panelWsLoading;
  Handle<Image> bgImage;
  std::vector<std::string> bgSprite;  // by team 0, 1, 2
  int userFlag = 0;
  bool isRunning = false;

  void Start() override;

  void setFlag(int flag);
  void actionClosePanel();
  void setFlagRequest();
  void wsUpdate();
  void responseAction(std::string data);

  static void describe(TypeBuilder<WSEventSetUserFlag>& t);

 private:
  RequestScreen requestScreen();
};

}  // namespace varnok
