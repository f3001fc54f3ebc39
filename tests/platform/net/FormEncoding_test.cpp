// Form bodies as the game sends them and the server reads them: every byte survives a round trip,
// '+' reads as a space, and a broken escape is refused rather than guessed at.
#include "platform/net/FormEncoding.hpp"

#include <gtest/gtest.h>

namespace varnok {
namespace {

TEST(FormEncoding, EncodesAllButUnreservedBytes) {
  EXPECT_EQ(percentEncode("aZ09-._~"), "aZ09-._~");
  EXPECT_EQ(percentEncode("a b&c=d+%"), "a%20b%26c%3Dd%2B%25");
  EXPECT_EQ(percentEncode("\xc3\xab"), "%C3%AB");
}

TEST(FormEncoding, FormRoundTripKeepsOrderEmptyValuesAndEveryByte) {
  std::string allBytes;
  for (int c = 0; c < 256; ++c) allBytes += static_cast<char>(c);
  FormFields fields{{"uuid", "dev 1"}, {"empty", ""}, {"bytes", allBytes}, {"uuid", "again"}};
  auto decoded = decodeForm(encodeForm(fields));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, fields);
}

TEST(FormEncoding, DecodesPlusAsSpaceAndPairsWithoutValue) {
  auto decoded = decodeForm("name=Zo%C3%AB+1&flag&&x=%41");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, (FormFields{{"name", "Zo\xc3\xab 1"}, {"flag", ""}, {"x", "A"}}));
  EXPECT_EQ(decodeForm("")->size(), 0u);
}

TEST(FormEncoding, RefusesBrokenEscapes) {
  for (const char* body : {"a=%", "a=%4", "a=%G1", "a=%4g", "%zz=1", "a=1&b=50%"})
    EXPECT_FALSE(decodeForm(body)) << body;
}

}  // namespace
}  // namespace varnok
