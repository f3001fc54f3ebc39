// The "wsEventSetUserFlag" request. A refused choice leaves the panel open without a message,
// so the player may pick again; the hub page shows the team from its next drawing on.
#include "events/WSEventSetUserFlag.hpp"

#include "events/WSEvent.hpp"
#include "flow/ScreenHelpers.hpp"
#include "online/WSModels.hpp"
#include "online/RequestSequence.hpp"
#include "online/popupEngine.hpp"
#include "platform/base/DebugLog.hpp"

namespace varnok {

using screen::setShown;

// Sends the chosen team to the server and applies it locally only once the reply carries no error.
// setFlag stores the choice in userFlag and starts the request; a received body goes to
// responseAction, which updates the stored events, swaps the background and closes the panel.
// After a lost connection or an unreadable reply, the popup's callback is wsUpdate, which sends
// the stored userFlag again without a new choice.
void WSEventSetUserFlag::Start() { setShown(panelFlag, false); }

void WSEventSetUserFlag::setFlag(int flag) {
  userFlag = flag;
  setFlagRequest();
}

void WSEventSetUserFlag::actionClosePanel() {
  screen::playClick();
  setShown(panelFlag, false);
}

void WSEventSetUserFlag::setFlagRequest() {
  startSequence(RequestSequence::run(
      requestScreen(),
      [this] {
        std::string flag = std::to_string(userFlag);
        return RequestForm{"wsEventSetUserFlag", flag, {{"flag", flag}}};
      },
      [this](std::string body) { responseAction(std::move(body)); }));
}

void WSEventSetUserFlag::wsUpdate() { setFlagRequest(); }

RequestScreen WSEventSetUserFlag::requestScreen() {
  return RequestScreen(&isRunning, panelWsLoading,
                       popupEngine::callOf(this, &WSEventSetUserFlag::wsUpdate))
      .loggedAs("WSEventSetUserFlag");
}

// An error reply is a refused choice: no popup, the panel stays open.
void WSEventSetUserFlag::responseAction(std::string data) {
  if (!RequestSequence::read<BaseSuccessModel>(requestScreen(), data, nullptr)) return;
  WSEvent::setEventFlag(userFlag);
  screen::setSprite(bgImage, screen::pictureAt(bgSprite, userFlag));
  actionClosePanel();
}

void WSEventSetUserFlag::describe(TypeBuilder<WSEventSetUserFlag>& t) {
  t.field("panelFlag", &WSEventSetUserFlag::panelFlag)
      .field("panelWsLoading", &WSEventSetUserFlag::panelWsLoading)
      .field("bgImage", &WSEventSetUserFlag::bgImage)
      .field("bgSprite", &WSEventSetUserFlag::bgSprite)
      .field("userFlag", &WSEventSetUserFlag::userFlag)
      .field("isRunning", &WSEventSetUserFlag::isRunning)
      .method("setFlag", &WSEventSetUserFlag::setFlag)
      .method("actionClosePanel", &WSEventSetUserFlag::actionClosePanel)
      .method("setFlagRequest", &WSEventSetUserFlag::setFlagRequest)
      .method("wsUpdate", &WSEventSetUserFlag::wsUpdate)
      .method("responseAction", &WSEventSetUserFlag::responseAction);
}

}  // namespace varnok
