// Keyboard focus and editing for input fields; the desktop front end feeds it the pointer and
// the platform's text input (the on-screen keyboard on a phone).
#include "platform/ui/TextEntry.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"

namespace varnok {

namespace {

bool takesPressesOrTyping(GameObject& o) {
  if (o.getComponent<InputField>() || o.getComponent<Button>() || o.getComponent<Panel>())
    return true;
  auto* image = o.getComponent<Image>();
  return image && image->raycastTarget && image->isActiveAndEnabled();
}

// Climbs from the pressed object to the nearest enabled field, so pressing an image inside a field
// reaches that field. A disabled field is passed over and the climb goes on.
InputField* owningField(GameObject& o) {
  for (Transform* t = &o.transform(); t; t = t->parent())
    if (auto* field = t->gameObject().getComponent<InputField>(); field && field->enabled())
      return field;
  return nullptr;
}

}  // namespace

InputField* inputFieldAt(World& world, Vec2 point) {
  GameObject* topmost = nullptr;
  world.visitActive([&](GameObject& o) {
    auto* rect = o.getComponent<RectTransform>();
    if (!rect) return true;
    // The reset comes before the panel's own test, so an open modal panel can still become the
    // topmost object itself.
    auto* panel = o.getComponent<Panel>();
    // An open modal panel covers everything drawn before it.
    if (panel && panel->modal && panel->isActiveAndEnabled()) topmost = nullptr;
    // Later matches replace earlier ones. A button over a field therefore wins the press, and no
    // field is found unless the button sits inside one.
    if (takesPressesOrTyping(o) && rect->canvasRect().contains(point)) topmost = &o;
    return true;
  });
  return topmost ? owningField(*topmost) : nullptr;
}

bool TextEntry::press(World& world, Vec2 point) {
  // A press that reaches no field clears the focus.
  focused_ = inputFieldAt(world, point);
  return focused_.get() != nullptr;
}

InputField* TextEntry::focused() const {
  InputField* field = focused_.get();
  // Checked at each use, so a field disabled after it was focused takes no typing.
  return field && field->isActiveAndEnabled() ? field : nullptr;
}

void TextEntry::type(const std::string& utf8) {
  if (InputField* field = focused()) field->setText(field->text() + utf8);
}

void TextEntry::backspace() {
  InputField* field = focused();
  if (!field || field->text().empty()) return;
  std::string text = field->text();
  // Steps back over UTF-8 continuation bytes to remove a whole code point: in "aé" (61 C3 A9) cut
  // moves from 2 to 1, leaving "a".
  size_t cut = text.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  field->setText(text.substr(0, cut));
}

}  // namespace varnok
