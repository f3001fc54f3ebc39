// The interface controls that screens are made of: labels, images, panels and text inputs.
// They hold state only; the desktop front end draws them and the state dump lists them.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class Label : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float fontSize = 48;
  std::string align = "center";  // left, center or right

  static void describe(TypeBuilder<Label>& t) {
    t.field("text", &Label::text)
        .field("color", &Label::color)
        .field("fontSize", &Label::fontSize)
        .field("align", &Label::align);
  }
};

class Image : public Component {
 public:
  std::string sprite;  // art name; empty draws a plain rectangle in `color`
  Color color{1, 1, 1, 1};
  bool filled = false;        // drawn only up to fillAmount, left to right
  float fillAmount = 1;       // 0 to 1
  bool raycastTarget = true;  // takes presses, so what lies beneath does not get them

  void setFillAmount(float amount) { fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }

  static void describe(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("filled", &Image::filled)
        .field("fillAmount", &Image::fillAmount)
        .field("raycastTarget", &Image::raycastTarget);
  }
};

// A group of controls shown and hidden together. A modal panel, while active, keeps
// presses from everything drawn beneath it.
class Panel : public Component {
 public:
  bool modal = false;

  static void describe(TypeBuilder<Panel>& t) { t.field("modal", &Panel::modal); }
};

class InputField : public Component {
 public:
  std::string placeholder;
  int characterLimit = 0;  // in characters, not bytes; 0 for none

  const std::string& text() const { return text_; }
  // Sets the text, cut to the character limit without splitting a character.
  void setText(const std::string& text);

  static void describe(TypeBuilder<InputField>& t) {
    t.field("text", &InputField::text_)
        .field("placeholder", &InputField::placeholder)
        .field("characterLimit", &InputField::characterLimit);
  }

 private:
  std::string text_;
};

}  // namespace varnok
