// The invite panel of the online home: the player types a username and the server sends that
// player a duel invitation.
#pragma once

#include "online/WSUtility.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

struct RequestScreen;

class invateGameEngine : public Component {
 public:
  static constexpr int kUsernameLimit = kUsernameMaxLength;  // characters

  ObjectRef panelWsLoading;
  ObjectRef panelInvate;
  Handle<InputField> invateField;
  Handle<Label> invateTitle;
  Handle<Label> invateButtonTitle;
  // Whether the panel opened the on-screen keyboard (phones; a desktop types on its own).
  bool keyboard = false;
  bool isRunning = false;

  void Start() override;

  void actionInvatePanel(bool isOpen);
  void actionInvate();
  void actionClose();
  void keyboardClose();
  void invateRequest();
  void wsUpdate();
  void responseAction(std::string data);

  static void describe(TypeBuilder<invateGameEngine>& t);

 private:
  RequestScreen requestScreen();
};

}  // namespace varnok
