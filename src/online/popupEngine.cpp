// Filling, showing and hiding the popup. The centre button's scene binding hides the popup and
// its listener, replaced by every new popup, runs the action, which may raise a popup itself.
#include "online/popupEngine.hpp"

#include "flow/ScreenHelpers.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"

namespace varnok {

namespace {

// A missing object is logged and gives an empty handle. An object that is there but lacks the
// component is not logged here.
template <class T>
Handle<T> componentOn(World& world, const char* name) {
  GameObject* o = world.find(name);
  if (!o) debugLog(std::string("popupEngine: the scene has no ") + name);
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

// The references are static and outlive a scene, so each popupEngine that starts looks all of them
// up again before it hides anything.
void popupEngine::Start() {
  World& w = world();
  panelPopup = w.find("PanelPopup");
  bottomLayer = w.find("BottomLayer");
  buttonPopupCenter = componentOn<Button>(w, "ButtonPopupCenter");
  textPopupTitle = componentOn<Label>(w, "TextPopupTitle");
  textPopupText = componentOn<Label>(w, "TextPopupText");
  textButtonPopupCenter = componentOn<Label>(w, "TextButtonPopupCenter");
  buttonClose = w.find("ButtonClosePopup");
  // Drops calls added by showPopup, so none is left waiting on the button when the scene begins.
  if (Button* center = buttonPopupCenter.get()) center->removeAllListeners();
  screen::setShown(bottomLayer, false);
  screen::setShown(panelPopup, false);
  // isOpen is static too: left alone, it could still be true from a scene that ended with its
  // popup up.
  isOpen = false;
}

void popupEngine::showPopup(const ErrorModel& error, bool canClose, Call call) {
  // Without a panel nothing is shown, isOpen stays as it was and `call` is dropped without being
  // run.
  if (!panelPopup.get()) {
    debugLog("popupEngine: no popup in this scene for \"" + error.title + "\"");
    return;
  }
  screen::setText(textPopupTitle, error.title);
  screen::setText(textPopupText, error.message.value_or(""));
  // The layer follows the button text: an empty btnText hides it, and the label then keeps its
  // former text unseen.
  screen::setShown(bottomLayer, !error.btnText.empty());
  if (!error.btnText.empty()) screen::setText(textButtonPopupCenter, error.btnText);
  screen::setShown(panelPopup, true);
  screen::setShown(buttonClose, canClose);
  isOpen = true;
  if (Button* center = buttonPopupCenter.get()) {
    // Listeners add up, so the former popup's call must go first or one press would run both. An
    // empty call is not added, since invoking an empty std::function throws.
    center->removeAllListeners();
    if (call) center->addListener(std::move(call));
  }
}

ErrorModel popupEngine::clientMessage(const std::string& titleKey, std::string message,
                                      const std::string& buttonKey) {
  ErrorModel m;
  m.title = screen::text(titleKey);
  m.message = std::move(message);
  m.btnText = screen::text(buttonKey);
  return m;
}

void popupEngine::connectionError(Call call) {
  showPopup(clientMessage("error", screen::text("errorinternet"), "tryagain"), false,
            std::move(call));
}

void popupEngine::newGameOpenedMessage(const std::string& message, Call call) {
  // Chosen before `call` is moved from on the next line; testing it afterwards would be
  // unreliable.
  const char* button = call ? "mygames" : "ok";
  showPopup(clientMessage("success", message, button), true, std::move(call));
}

void popupEngine::invatedMessage(Call call) {
  showPopup(clientMessage("success", screen::text("sinvate"), "ok"), true, std::move(call));
}

// Title and message arrive as finished text, so clientMessage, which would treat the title as a
// key, is not used.
void popupEngine::friendMessage(Call call, const std::string& title, const std::string& message) {
  ErrorModel m;
  m.title = title;
  m.message = message;
  m.btnText = screen::text("ok");
  showPopup(m, true, std::move(call));
}

// The centre button's listener stays attached; only the next showPopup or Start removes it.
void popupEngine::hidePopup() {
  screen::playClick();
  screen::setShown(panelPopup, false);
  isOpen = false;
}

// This and actionYes only hide the popup. The Call runs solely as the centre button's listener.
void popupEngine::actionClose() { hidePopup(); }

void popupEngine::actionYes() { hidePopup(); }

void popupEngine::describe(TypeBuilder<popupEngine>& t) {
  t.action("hidePopup", &popupEngine::hidePopup)
      .method("actionClose", &popupEngine::actionClose)
      .method("actionYes", &popupEngine::actionYes);
}

}  // namespace varnok
