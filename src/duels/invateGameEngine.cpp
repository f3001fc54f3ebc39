// The invite panel and the "wsGameInvite" request. The name is sent and signed exactly as typed;
// the server decides whether such a player exists.
#include "duels/invateGameEngine.hpp"

#include "flow/ScreenHelpers.hpp"
#include "online/RequestSequence.hpp"
#include "online/popupEngine.hpp"

namespace varnok {

using screen::setShown;

// The invite panel takes a name as the player typed it and hands it to the shared request
// sequence, which passes the reply body to responseAction. The button and the retry callback both
// enter at invateRequest, so a retry reads the field again and sends what it holds then. One
// helper gives both the sending and the reading step the same running flag, loading panel and
// callback. A readable reply closes the panel before the confirmation appears.
void invateGameEngine::Start() {
  setShown(panelInvate, false);
  if (InputField* field = invateField.get()) {
    field->placeholder = screen::text("username");
    field->characterLimit = kUsernameLimit;
  }
  screen::setText(invateTitle, screen::text("multinewgame4"));
  screen::setText(invateButtonTitle, screen::text("invite"));
}

void invateGameEngine::actionInvatePanel(bool isOpen) {
  screen::playClick();
  setShown(panelInvate, isOpen);
  // Closing leaves the flag as it is; actionClose lowers it afterwards through keyboardClose.
  if (isOpen) keyboard = true;
}

void invateGameEngine::actionInvate() { invateRequest(); }

void invateGameEngine::actionClose() {
  // Emptied here so that the next opening starts blank. A missing field skips only this step, and
  // the panel still closes.
  if (InputField* field = invateField.get()) field->setText("");
  actionInvatePanel(false);
  keyboardClose();
}

void invateGameEngine::keyboardClose() { keyboard = false; }

void invateGameEngine::wsUpdate() { invateRequest(); }

// The name is read when the request starts, as typed.
void invateGameEngine::invateRequest() {
  startSequence(RequestSequence::run(
      requestScreen(),
      [this] {
        InputField* field = invateField.get();
        std::string name = field ? field->text() : std::string();
        // One local copy fills both places, so the form's own value and the username parameter
        // cannot differ.
        return RequestForm{"wsGameInvite", name, {{"username", name}}};
      },
      [this](std::string body) { responseAction(std::move(body)); }));
}

RequestScreen invateGameEngine::requestScreen() {
  return RequestScreen(&isRunning, panelWsLoading,
                       popupEngine::callOf(this, &invateGameEngine::wsUpdate));
}

void invateGameEngine::responseAction(std::string data) {
  // With no usable reply the method ends here: the panel stays open and the typed name remains for
  // another try.
  if (!RequestSequence::read<BaseSuccessModel>(requestScreen(), data)) return;
  actionClose();
  popupEngine::invatedMessage(nullptr);
}

void invateGameEngine::describe(TypeBuilder<invateGameEngine>& t) {
  t.field("panelWsLoading", &invateGameEngine::panelWsLoading)
      .field("panelInvate", &invateGameEngine::panelInvate)
      .field("invateField", &invateGameEngine::invateField)
      .field("invateTitle", &invateGameEngine::invateTitle)
      .field("invateButtonTitle", &invateGameEngine::invateButtonTitle)
      .field("keyboard", &invateGameEngine::keyboard)
      .field("isRunning", &invateGameEngine::isRunning)
      .method("actionInvatePanel", &invateGameEngine::actionInvatePanel)
      .method("actionInvate", &invateGameEngine::actionInvate)
      .method("actionClose", &invateGameEngine::actionClose)
      .method("keyboardClose", &invateGameEngine::keyboardClose)
      .method("invateRequest", &invateGameEngine::invateRequest)
      .method("wsUpdate", &invateGameEngine::wsUpdate)
      .method("responseAction", &invateGameEngine::responseAction);
}

}  // namespace varnok
