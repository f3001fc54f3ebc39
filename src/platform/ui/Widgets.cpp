// Text input rules: the character limit counts characters, whatever their UTF-8 length.
// Invalid bytes count as one character each and are kept, so nothing typed is lost silently.
#include "platform/ui/Widgets.hpp"

#include "platform/net/Utf8.hpp"

namespace varnok {

void InputField::setText(const std::string& text) {
  text_ = characterLimit > 0 ? utf8Truncate(text, static_cast<size_t>(characterLimit)) : text;
}

}  // namespace varnok
