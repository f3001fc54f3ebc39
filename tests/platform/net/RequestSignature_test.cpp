// The request signature and its MD5: known digests, and the text that is signed for a read, an
// id and a typed name with a space and a non-ASCII letter.
#include "platform/net/RequestSignature.hpp"

#include <gtest/gtest.h>

#include "platform/net/Md5.hpp"

namespace varnok {
namespace {

TEST(Md5, KnownDigestsInLowercaseHex) {
  EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(RequestSignature, SignsDeviceSaltValueAndEndpointRunTogether) {
  EXPECT_EQ(requestKey("dev-1", "salt", "", "wsMain"), "74428d0852254d76aa40baba48609767");
  EXPECT_EQ(requestKey("dev-1", "salt", "57", "wsGameStart"), "757a4d01ff6402c41b7eb47934a8b8df");
  EXPECT_EQ(requestKey("dev-1", "salt", "Zo\xc3\xab 1", "wsGameInvite"),
            "2e00979c205041e7dd4b1335a5a414a9");
}

}  // namespace
}  // namespace varnok
