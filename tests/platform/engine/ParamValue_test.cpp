// Runner arguments read by the kind of their parameter: what each kind takes from a line of text.
#include "platform/engine/ParamValue.hpp"

#include <gtest/gtest.h>

namespace varnok {
namespace {

using nlohmann::json;

// The whole text must be used up: "7 " and "2.5x" are refused for what follows the number. An
// empty text is a value for Text alone.
TEST(ParamValue, TextIsReadByTheKindOfItsParameter) {
  struct Case {
    const char* text;
    ParamKind kind;
    json value;  // null: refused
  };
  // The Int rows stand on the edge of 32 bits: -2147483648 is the lowest value taken, and
  // 2147483648 is one too many. "1e999" is refused because it overflows a double.
  const Case cases[] = {
      {"7", ParamKind::Int, 7},
      {"-2147483648", ParamKind::Int, -2147483648LL},
      {"+5", ParamKind::Int, 5},
      {"2147483648", ParamKind::Int, nullptr},
      {"99999999999999999999", ParamKind::Int, nullptr},
      {"3.5", ParamKind::Int, nullptr},
      {"7 ", ParamKind::Int, nullptr},
      {"", ParamKind::Int, nullptr},
      {"2.5", ParamKind::Float, 2.5},
      {"1e3", ParamKind::Float, 1000.0},
      {"-0.25", ParamKind::Float, -0.25},
      {"inf", ParamKind::Float, nullptr},
      {"nan", ParamKind::Float, nullptr},
      {"1e999", ParamKind::Float, nullptr},
      {"2.5x", ParamKind::Float, nullptr},
      {"", ParamKind::Float, nullptr},
      {"true", ParamKind::Bool, true},
      {"0", ParamKind::Bool, false},
      {"yes", ParamKind::Bool, nullptr},
      {"True", ParamKind::Bool, nullptr},
      {"", ParamKind::Text, ""},
      {"Zo\xC3\xAB 1", ParamKind::Text, "Zo\xC3\xAB 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " as " + paramKindName(c.kind));
    // Null can mark a refusal because no row expects null as a value; the empty Text row expects
    // an empty string.
    if (c.value.is_null()) {
      EXPECT_THROW(paramFromText(c.text, c.kind), ArgumentError);
    } else {
      EXPECT_EQ(paramFromText(c.text, c.kind), c.value);
    }
  }
}

}  // namespace
}  // namespace varnok
