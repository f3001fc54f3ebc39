// The "wsSettings" request. The name goes out exactly as typed (the field already keeps it to
// 15 characters); whether it is acceptable is the server's to say.
#include "social/settingsEngine.hpp"

#include "flow/ScreenHelpers.hpp"
#include "online/WSModels.hpp"
#include "online/RequestSequence.hpp"
#include "online/popupEngine.hpp"

namespace varnok {

using screen::setShown;

// Runs the panel where a player types a new username. actionSave sends the field's text, and
// responseAction, once the reply reads as a success, copies that text to the home label, hides the
// pen and closes the panel. The input field is the only place the name is held, so it must keep
// its text until the reply has been handled.
void settingsEngine::Start() {
  setShown(panelSettings, false);
  if (InputField* field = settingsField.get()) {
    field->placeholder = screen::text("newusername");
    field->characterLimit = kUsernameLimit;
  }
  screen::setText(settingsTitle, screen::text("settings"));
  screen::setText(settingsButtonTitle, screen::text("save"));
}

void settingsEngine::actionSettingsPanel(bool isOpen) {
  screen::playClick();
  setShown(panelSettings, isOpen);
  // Only opening touches the flag. Closing through this method alone leaves it set; actionClose
  // also calls keyboardClose to drop it.
  if (isOpen) keyboard = true;
}

// Gives an empty string when no field is set, so callers need no check of their own.
std::string settingsEngine::typedName() const {
  InputField* field = settingsField.get();
  return field ? field->text() : std::string();
}

void settingsEngine::actionSave() { settingsRequest(); }

void settingsEngine::actionClose() {
  // Emptied on closing, so the next opening starts with the placeholder and not with the last
  // attempt.
  if (InputField* field = settingsField.get()) field->setText("");
  actionSettingsPanel(false);
  keyboardClose();
}

void settingsEngine::keyboardClose() { keyboard = false; }

void settingsEngine::settingsRequest() {
  startSequence(RequestSequence::run(
      requestScreen(),
      [this] {
        // Read once, so the form's second member and "nusername" carry the same name. A repeat
        // through wsUpdate builds the form again from whatever the field then holds.
        std::string name = typedName();
        return RequestForm{"wsSettings", name, {{"nusername", name}}};
      },
      [this](std::string body) { responseAction(std::move(body)); }));
}

void settingsEngine::wsUpdate() { settingsRequest(); }

RequestScreen settingsEngine::requestScreen() {
  return RequestScreen(&isRunning, panelWsLoading,
                       popupEngine::callOf(this, &settingsEngine::wsUpdate));
}

void settingsEngine::responseAction(std::string data) {
  // The model itself is not used, only whether there is one. On failure the panel stays open with
  // the typed name still in it.
  if (!RequestSequence::read<BaseSuccessModel>(requestScreen(), data)) return;
  // Must come before actionClose, which empties the field; the other way round the label would be
  // set to an empty name.
  screen::setText(textUsername, typedName());
  setShown(gPen, false);
  actionClose();
}

void settingsEngine::describe(TypeBuilder<settingsEngine>& t) {
  t.field("panelSettings", &settingsEngine::panelSettings)
      .field("panelWsLoading", &settingsEngine::panelWsLoading)
      .field("settingsField", &settingsEngine::settingsField)
      .field("settingsTitle", &settingsEngine::settingsTitle)
      .field("settingsButtonTitle", &settingsEngine::settingsButtonTitle)
      .field("textUsername", &settingsEngine::textUsername)
      .field("gPen", &settingsEngine::gPen)
      .field("keyboard", &settingsEngine::keyboard)
      .field("isRunning", &settingsEngine::isRunning)
      .method("actionSettingsPanel", &settingsEngine::actionSettingsPanel)
      .method("actionSave", &settingsEngine::actionSave)
      .method("actionClose", &settingsEngine::actionClose)
      .method("keyboardClose", &settingsEngine::keyboardClose)
      .method("settingsRequest", &settingsEngine::settingsRequest)
      .method("wsUpdate", &settingsEngine::wsUpdate)
      .method("responseAction", &settingsEngine::responseAction);
}

}  // namespace varnok
