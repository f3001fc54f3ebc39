// Walks the active interface objects in drawing order (open modal panels last) and turns each
// control into what is drawn for it: images as pictures, labels and input fields as texts, a caret
// for the focused one.
#include "platform/gfx/UiDrawList.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/DrawOrder.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

namespace {

constexpr float kInputPadding = 16;  // canvas pixels between an input's edge and its text
// Lighter than typed text, yet 5.6 : 1 on a white field (WCAG AA asks 4.5 : 1).
const Color kPlaceholderColor{0.4f, 0.4f, 0.45f, 1};
const Color kInputTextColor{0.12f, 0.12f, 0.16f, 1};

// Half of what is lost goes to each side: a width of 100 becomes 96 and x moves by 2, so the
// centre stays put.
Rect pressedRect(Rect r) {
  float w = r.width * kPressedScale, h = r.height * kPressedScale;
  return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

void addImage(std::vector<UiItem>& out, const Image& image, Rect rect, bool pressed) {
  if (image.color.a <= 0) return;
  UiItem item;
  item.rect = rect;
  item.color = image.color;
  item.sprite = image.sprite;
  if (image.filled)
    item.fill = image.fillAmount < 0 ? 0 : (image.fillAmount > 1 ? 1 : image.fillAmount);
  // An image that isn't `filled` keeps the default share of 1 and passes; a bar at zero adds no
  // item at all.
  if (item.fill <= 0) return;
  if (pressed) {
    item.rect = pressedRect(rect);
    item.color = {image.color.r * kPressedShade, image.color.g * kPressedShade,
                  image.color.b * kPressedShade, image.color.a};
  }
  out.push_back(std::move(item));
}

void addLabel(std::vector<UiItem>& out, const Label& label, Rect rect) {
  if (label.text.empty() || label.color.a <= 0) return;
  UiItem item;
  item.kind = UiItem::Kind::Text;
  item.rect = rect;
  item.color = label.color;
  item.text = label.text;
  item.fontSize = label.fontSize;
  item.align = label.align;
  out.push_back(std::move(item));
}

void addInput(std::vector<UiItem>& out, const InputField& input, Rect rect, const UiState& state) {
  bool empty = input.text().empty();
  Rect inner{rect.x + kInputPadding, rect.y, rect.width - 2 * kInputPadding, rect.height};
  // The text size follows the field's height: a field 80 high gets text of 40.
  float size = rect.height * 0.5f;
  UiItem text;
  text.kind = UiItem::Kind::Text;
  text.rect = inner;
  text.align = "left";
  text.fontSize = size;
  text.text = empty ? input.placeholder : input.text();
  text.color = empty ? kPlaceholderColor : kInputTextColor;
  if (!text.text.empty()) out.push_back(text);
  // Compared by address, so only the one focused field gets a caret, and only in the visible half
  // of its blink.
  if (&input != state.focused || !state.caretOn) return;
  // The renderer places the caret after the typed text, where it knows the text's width.
  UiItem caret;
  caret.kind = UiItem::Kind::Caret;
  // Centred vertically: in a field 80 high it starts 16 up and is 48 tall.
  caret.rect = {inner.x, rect.y + rect.height * 0.2f, 4, rect.height * 0.6f};
  caret.color = kInputTextColor;
  // Takes the typed text and not the placeholder, so in an empty field the caret stands at the
  // start.
  caret.text = input.text();
  caret.fontSize = size;
  out.push_back(std::move(caret));
}

// Touches only the items from `from` on, those the current object has just added. Alpha is
// multiplied, so a half-transparent image fades in to its own half and not to full.
void applyAppearance(std::vector<UiItem>& out, size_t from, const Appearance& a) {
  for (size_t i = from; i < out.size(); ++i) {
    out[i].zoom = a.zoom;
    out[i].zoomCentre = a.centre;
    out[i].color.a *= a.alpha;
  }
}

void addSceneFade(std::vector<UiItem>& out, float fade) {
  if (fade <= 0) return;
  UiItem black;
  black.rect = {0, 0, kCanvasWidth, kCanvasHeight};
  black.color = {0, 0, 0, fade};
  out.push_back(black);
}

}  // namespace

// Items are appended back to front, and UiMotion's calls must keep their order: begin once, then
// appear and drew for each object, then end.
std::vector<UiItem> collectUi(const World& world, const UiState& state) {
  std::vector<UiItem> out;
  // begin sets the time that appear, end and sceneFade measure against. A time scale of zero or
  // less counts as a standing clock, so new objects show at once instead of freezing half grown.
  if (state.motion) state.motion->begin(world.time(), world.sceneIndex(), world.timeScale() <= 0);
  for (GameObject* o : interfaceDrawOrder(world)) {
    Rect rect = o->getComponent<RectTransform>()->canvasRect();
    auto* button = o->getComponent<Button>();
    bool pressed = button && button == state.pressed;
    // Marks where this object's items start; it may add none or several. Image before label before
    // input puts the text on top of its own picture.
    size_t first = out.size();
    if (auto* image = o->getComponent<Image>(); image && image->enabled())
      addImage(out, *image, rect, pressed);
    if (auto* label = o->getComponent<Label>(); label && label->enabled())
      addLabel(out, *label, rect);
    if (auto* input = o->getComponent<InputField>(); input && input->enabled())
      addInput(out, *input, rect, state);
    if (state.motion) {
      // Must come before drew, which copies the items as the group's last look; a group that
      // vanishes while still growing then leaves from the zoom and alpha it had.
      applyAppearance(out, first, state.motion->appear(*o, rect));
      state.motion->drew(*o, out, first);
    }
    // Set after drew has taken its copies, so the items that end adds for a leaving group carry a
    // null `object`.
    for (size_t i = first; i < out.size(); ++i) out[i].object = o;
  }
  if (state.motion) {
    // Runs after the loop because it checks the whole list for looks that are still drawn. The
    // fade follows, so its black rectangle also covers the leaving items.
    state.motion->end(out);
    addSceneFade(out, state.motion->sceneFade());
  }
  return out;
}

}  // namespace varnok
