// The "wsEventSetUserFlag" request. A refused choice leaves the panel open without a message,
// so the player may pick again; the hub page shows the team from its next drawing on.
#include "events/WSEventSetUserFlag.hpp"

#include "events/WSEvent.hpp"
#include "flow/ScreenHelpers.hpp"
#include "online/WSModels.hpp"
#include "online/WSUtility.hpp"
#include "online/popupEngine.hpp"
#include "platform/base/DebugLog.hpp"

namespace varnok {

using screen::setShown;

void WSEventSetUserFlag::Start() { setShown(panelFlag, false); }

void WSEventSetUserFlag::setFlag(int flag) {
  userFlag = flag;
  setFlagRequest();
}

void WSEventSetUserFlag::actionClosePanel() {
  screen::playClick();
  setShown(panelFlag, false);
}

void WSEventSetUserFlag::setFlagRequest() { startSequence(setFlagSequence()); }

void WSEventSetUserFlag::wsUpdate() { setFlagRequest(); }

Task WSEventSetUserFlag::setFlagSequence() {
  if (isRunning) co_return;
  isRunning = true;
  setShown(panelWsLoading, true);
  std::string flag = std::to_string(userFlag);
  FormFields fields{{"flag", flag}};
  HttpResult reply = co_await WSUtility::post("wsEventSetUserFlag", flag, fields);
  isRunning = false;
  if (reply.failed()) {
    debugLog("WSEventSetUserFlag: wsEventSetUserFlag failed");
    setShown(panelWsLoading, false);
    popupEngine::connectionError(popupEngine::callOf(this, &WSEventSetUserFlag::wsUpdate));
    co_return;
  }
  responseAction(reply.body);
}

void WSEventSetUserFlag::responseAction(std::string data) {
  std::optional<BaseSuccessModel> reply = BaseSuccessModel::CreateFromJSON(data);
  setShown(panelWsLoading, false);
  if (!reply) {
    popupEngine::connectionError(popupEngine::callOf(this, &WSEventSetUserFlag::wsUpdate));
    return;
  }
  if (reply->error.isError()) return;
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
