// Paging and saving avatars with "wsNewChar". The picker opens on the profile's avatar, read
// into range first, since a newer server may send a number this atlas does not reach.
#include "social/charEngine.hpp"

#include "duels/WSMain.hpp"
#include "flow/navigationEngine.hpp"
#include "flow/ScreenHelpers.hpp"
#include "online/RequestSequence.hpp"
#include "online/popupEngine.hpp"

namespace varnok {

using screen::setShown;
using screen::setText;

// Lets the player page through avatars and save one. Opening the panel sets `current` from
// WSMain::userChar, navigation moves it, and updateLayers redraws the page after either. Saving
// sends `current`; a good reply writes it back to WSMain::userChar, updates the home picture and
// closes the panel. Start must have copied the atlas's pictures into `sprites` before a page is
// drawn.
void charEngine::Start() {
  setShown(panelNewChar, false);
  if (resCharSprites* atlas = charSprites.get()) sprites = atlas->getCharSprites();
}

// Jumps to the opposite end and does not carry the excess over: 49 becomes 0 and -1 becomes 48,
// but 51 also becomes 0.
int charEngine::wrapped(int avatar) {
  if (avatar > kLastAvatar) return 0;
  if (avatar < 0) return kLastAvatar;
  return avatar;
}

void charEngine::actionNewCharPanel(bool isOpen) {
  screen::playClick();
  setShown(panelNewChar, isOpen);
  // Closing stops here. The page is set again at the next opening, so an avatar that was paged to
  // but not saved is forgotten.
  if (!isOpen) return;
  setText(textTotalPoint, std::to_string(WSMain::point));
  current = wrapped(WSMain::userChar);
  updateLayers();
}

void charEngine::navigation(int step) {
  // A step of 0 redraws the current page without the click.
  if (step != 0) screen::playClick();
  current = wrapped(current + step);
  updateLayers();
}

void charEngine::updateLayers() {
  // The page shown is one-based, so avatar 0 of 49 reads "1/49". The total comes from the atlas
  // while wrapping uses `kLastAvatar`, so that constant must stay one below the number of
  // pictures.
  setText(textPage, std::to_string(current + 1) + "/" + std::to_string(sprites.size()));
  screen::setSprite(imageNewChar, screen::pictureAt(sprites, current));
  if (Button* choose = btnNewChar.get()) choose->interactable = true;
  setText(btnNewCharText, screen::text("choose"));
  setText(textInfo, "");
}

void charEngine::actionNewChar() { newCharRequest(); }

void charEngine::newCharRequest() {
  startSequence(RequestSequence::run(
      requestScreen(),
      [this] {
        // The same text fills the form's second member and its "id" field, so it is made once for
        // both.
        std::string avatar = std::to_string(current);
        return RequestForm{"wsNewChar", avatar, {{"id", avatar}}};
      },
      [this](std::string body) { responseAction(std::move(body)); }));
}

void charEngine::wsUpdate() { newCharRequest(); }

RequestScreen charEngine::requestScreen() {
  return RequestScreen(&isRunning, panelWsLoading,
                       popupEngine::callOf(this, &charEngine::wsUpdate));
}

void charEngine::responseAction(std::string data) {
  // The extra handler ties updateApp to the answer that updateAppOn99 looks for, which leads the
  // player to navigationEngine::actionRate.
  std::optional<BaseSuccessModel> reply = RequestSequence::read<BaseSuccessModel>(
      requestScreen(), data,
      RequestSequence::updateAppOn99(popupEngine::callOf(this, &charEngine::updateApp)));
  // Without a good reply nothing is stored and the panel stays open on the chosen avatar.
  if (!reply) return;
  WSMain::userChar = current;
  screen::setSprite(imageWsMainUserChar, screen::pictureAt(sprites, current));
  actionNewCharPanel(false);
}

void charEngine::updateApp() { navigationEngine::actionRate(false); }

void charEngine::describe(TypeBuilder<charEngine>& t) {
  t.field("panelNewChar", &charEngine::panelNewChar)
      .field("panelWsLoading", &charEngine::panelWsLoading)
      .field("charSprites", &charEngine::charSprites)
      .field("imageWsMainUserChar", &charEngine::imageWsMainUserChar)
      .field("imageNewChar", &charEngine::imageNewChar)
      .field("btnNewChar", &charEngine::btnNewChar)
      .field("btnNewCharText", &charEngine::btnNewCharText)
      .field("textPage", &charEngine::textPage)
      .field("textInfo", &charEngine::textInfo)
      .field("textTotalPoint", &charEngine::textTotalPoint)
      .field("btnLeft", &charEngine::btnLeft)
      .field("btnRight", &charEngine::btnRight)
      .field("current", &charEngine::current)
      .field("isRunning", &charEngine::isRunning)
      .method("actionNewCharPanel", &charEngine::actionNewCharPanel)
      .method("navigation", &charEngine::navigation)
      .method("actionNewChar", &charEngine::actionNewChar)
      .method("newCharRequest", &charEngine::newCharRequest)
      .method("wsUpdate", &charEngine::wsUpdate)
      .method("responseAction", &charEngine::responseAction)
      .method("updateApp", &charEngine::updateApp)
      .method("updateLayers", &charEngine::updateLayers);
}

}  // namespace varnok
