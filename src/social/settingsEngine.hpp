// The username panel of the online home: sends a new username to the server and, once it is
// taken, shows it on the online home and hides the pen that invites a rename.
#pragma once

#include <string>

#include "online/WSUtility.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

struct RequestScreen;

class settingsEngine : public Component {
 public:
  static constexpr int kUsernameLimit = kUsernameMaxLength;  // characters

  ObjectRef panelSettings;
  ObjectRef panelWsLoading;
  Handle<InputField> settingsField;
  Handle<Label> settingsTitle;
  Handle<Label> settingsButtonTitle;
  Handle<Label> textUsername;
  ObjectRef gPen;
  // Whether the panel opened the on-screen keyboard (phones; a desktop types on its own).
  bool keyboard = false;
  bool isRunning = false;

  void Start() override;

  void actionSettingsPanel(bool isOpen);
  void actionSave();
  void actionClose();
  void keyboardClose();
  void settingsRequest();
  void wsUpdate();
  void responseAction(std::string data);

  static void describe(TypeBuilder<settingsEngine>& t);

 private:
  RequestScreen requestScreen();
  std::string typedName() const;
};

}  // namespace varnok
