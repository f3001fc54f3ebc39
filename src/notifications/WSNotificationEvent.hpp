// The notification banner of an online screen: polls the server in the background and, when a
// duel has been opened for the player, shows a banner with its logo, text and avatar for 12 s.
#pragma once

#include <string>
#include <vector>

#include "duels/resCharSprites.hpp"
#include "notifications/NotificationModel.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/Task.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

struct RequestForm;

class WSNotificationEvent : public Component {
 public:
  static constexpr float kFirstWait = 20;
  static constexpr float kWaitAfterFailure = 60;
  static constexpr double kBannerSeconds = 12;

  float repeatTime = kFirstWait;
  bool isRunning = false;
  ObjectRef gNotification;
  Handle<Image> imageCup;
  std::vector<std::string> logoSprites;  // kinds 0 to 3, then one for every kind from 4
  Handle<Label> textMessage;
  Handle<Label> textSubMessage;
  Handle<Image> imageUserChar;
  Handle<resCharSprites> charSprites;

  void Start() override;

  void NotificationRequest();
  void showNotification();
  void hideNotification();

  static void describe(TypeBuilder<WSNotificationEvent>& t);

 protected:
  // What showing a banner adds on a screen with more to update (the badge of the online home).
  virtual void onBannerShown() {}

 private:
  Task pollSequence();
  static RequestForm pollForm();
  Task bannerSequence();
  void fillBanner(const NotificationModel& model);
};

}  // namespace varnok
