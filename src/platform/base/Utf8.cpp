// Strict UTF-8 decoding shared by the length, truncation, validation and repair helpers, so all
// four agree on what one character is.
#include "platform/base/Utf8.hpp"

namespace varnok {
namespace {

// Length of the well-formed sequence starting at text[i], or 0 when the byte there starts none.
std::size_t sequenceAt(std::string_view text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) return 1;
    std::size_t len;
    // The second byte's allowed range rules out overlong forms, surrogates and values past U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (i + len > text.size()) return 0;
    unsigned char b1 = byte(i + 1);
    if (b1 < lo || b1 > hi) return 0;
    for (std::size_t k = 2; k < len; ++k) {
        unsigned char b = byte(i + k);
        if (b < 0x80 || b > 0xBF) return 0;
    }
    return len;
}

// Characters are walked one step at a time; a rejected byte is a step of one.
std::size_t stepAt(std::string_view text, std::size_t i) {
    std::size_t len = sequenceAt(text, i);
    return len == 0 ? 1 : len;
}

}  // namespace

std::size_t utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += stepAt(text, i)) ++count;
    return count;
}

std::string utf8Truncate(std::string_view text, std::size_t maxCodePoints) {
    std::size_t i = 0;
    for (std::size_t count = 0; i < text.size() && count < maxCodePoints; ++count) i += stepAt(text, i);
    return std::string(text.substr(0, i));
}

bool utf8Valid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = sequenceAt(text, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::string utf8Repair(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = sequenceAt(text, i);
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, len));
            i += len;
        }
    }
    return out;
}

}  // namespace varnok
