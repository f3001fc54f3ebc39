// One poll at a time: wait, ask, and go round again; polling ends for the screen on an error
// reply or when no online profile exists. Failures are silent and wait a minute.
#include "notifications/WSNotificationEvent.hpp"

#include <algorithm>

#include "duels/WSMain.hpp"
#include "notifications/WSNotification.hpp"
#include "flow/ScreenHelpers.hpp"
#include "online/RequestSequence.hpp"
#include "platform/base/DebugLog.hpp"

namespace varnok {

using screen::setShown;

// Runs two sequences: a polling loop that waits, posts and reads the answer, and a timed banner it
// starts when the answer says so. State passes between rounds through repeatTime, which sets the
// next wait, and the static lastGamePlayId, which goes out with each request. The isRunning flag
// keeps a second loop from starting beside the first.
void WSNotificationEvent::Start() {
  setShown(gNotification, false);
  NotificationRequest();
}

void WSNotificationEvent::NotificationRequest() { startSequence(pollSequence()); }

// The poll is its own guard (one loop per screen), so the request takes no in-flight flag; it has
// no loading panel and no popup.
Task WSNotificationEvent::pollSequence() {
  if (isRunning) co_return;
  RequestScreen quiet(nullptr, {}, nullptr);
  quiet.quiet = true;
  std::optional<std::string> body;
  const RequestSequence::Reply keepBody = [&body](std::string text) { body = std::move(text); };
  while (true) {
    isRunning = true;
    co_await wait(repeatTime);
    if (WSMain::userId <= 0) co_return;  // no profile: this screen polls no more
    body.reset();
    co_await RequestSequence::run(quiet, pollForm, keepBody);
    isRunning = false;
    std::optional<BaseNotificationModel> answer =
        body ? RequestSequence::parse<BaseNotificationModel>(quiet, *body) : std::nullopt;
    if (!answer) {
      debugLog("WSNotification: wsNotification failed");
      repeatTime = kWaitAfterFailure;
      continue;
    }
    if (answer->error.isError()) co_return;
    WSNotification::lastGamePlayId = answer->data.id;
    repeatTime = answer->data.repeatTime;
    if (answer->data.show) {
      fillBanner(answer->data);
      startSequence(bannerSequence());
    }
  }
}

RequestForm WSNotificationEvent::pollForm() {
  std::string user = std::to_string(WSMain::userId);
  std::string last = std::to_string(WSNotification::lastGamePlayId);
  return {"wsNotification", user + last, {{"userId", user}, {"id", last}}};
}

void WSNotificationEvent::fillBanner(const NotificationModel& model) {
  // Out-of-range kinds share the end pictures: 7 becomes 4, -1 becomes 0.
  screen::setSprite(imageCup, screen::pictureAt(logoSprites, std::clamp(model.gameType, 0, 4)));
  screen::setText(textMessage, model.message);
  screen::setText(textSubMessage, screen::text("gamecreated"));
  resCharSprites* atlas = charSprites.get();
  screen::setSprite(imageUserChar, atlas ? atlas->getCharSprite(model.userChar) : std::string());
}

Task WSNotificationEvent::bannerSequence() {
  showNotification();
  co_await wait(kBannerSeconds);
  hideNotification();
}

void WSNotificationEvent::showNotification() {
  if (soundsEngine* sounds = soundsEngine::instance.get()) sounds->PlayNotfySound();
  setShown(gNotification, true);
  // Runs on every call, so in WSNotification a direct call also raises the badge count, and
  // nothing here schedules the hiding.
  onBannerShown();
}

void WSNotificationEvent::hideNotification() { setShown(gNotification, false); }

void WSNotificationEvent::describe(TypeBuilder<WSNotificationEvent>& t) {
  t.field("repeatTime", &WSNotificationEvent::repeatTime)
      .field("isRunning", &WSNotificationEvent::isRunning)
      .field("gNotification", &WSNotificationEvent::gNotification)
      .field("imageCup", &WSNotificationEvent::imageCup)
      .field("logoSprites", &WSNotificationEvent::logoSprites)
      .field("textMessage", &WSNotificationEvent::textMessage)
      .field("textSubMessage", &WSNotificationEvent::textSubMessage)
      .field("imageUserChar", &WSNotificationEvent::imageUserChar)
      .field("charSprites", &WSNotificationEvent::charSprites)
      .method("NotificationRequest", &WSNotificationEvent::NotificationRequest)
      .method("showNotification", &WSNotificationEvent::showNotification)
      .method("hideNotification", &WSNotificationEvent::hideNotification);
}

}  // namespace varnok
