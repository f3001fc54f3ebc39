// Which --db value names PostgreSQL, and the shown form of a URI: passwords hidden wherever libpq
// would read them, everything else left as written.
#include <gtest/gtest.h>

#include "storage/DatabaseUri.hpp"

namespace varnok::server {
namespace {

TEST(DatabaseUri, PostgresUrisAreToldFromFileNames) {
  EXPECT_TRUE(isPostgresUri("postgresql://db.example/varnok"));
  EXPECT_TRUE(isPostgresUri("postgres://localhost"));
  EXPECT_FALSE(isPostgresUri("server.db"));
  // The scheme counts only at the very start of the value. A file path that merely contains it
  // further on still names a file.
  EXPECT_FALSE(isPostgresUri("/var/lib/varnok/postgresql://x"));
  // The two slashes belong to the test as well: the bare scheme and a colon are not enough.
  EXPECT_FALSE(isPostgresUri("postgresql:relative"));
}

TEST(DatabaseUri, PasswordsAreHiddenAndTheRestIsKept) {
  // In game:a@b@db the last @ ends the login part, so a@b is hidden and the host db stays. A
  // password in the query is hidden too, even when the same URI also has one in its login part.
  struct Case {
    const char* given;
    const char* shown;
  } cases[] = {
      {"postgresql://game:s3cret@db:5432/varnok", "postgresql://game:***@db:5432/varnok"},
      {"postgresql://game@db/varnok", "postgresql://game@db/varnok"},
      {"postgresql://game:p%40ss@db/varnok?sslmode=require",
       "postgresql://game:***@db/varnok?sslmode=require"},
      {"postgresql://db/varnok?user=game&password=s3cret&sslmode=require",
       "postgresql://db/varnok?user=game&password=***&sslmode=require"},
      {"postgresql://game:a@b@db/varnok?password=x",
       "postgresql://game:***@db/varnok?password=***"},
      {"postgres://:only@db", "postgres://:***@db"},
      {"/srv/varnok/server.db", "/srv/varnok/server.db"},
  };
  for (const Case& c : cases) EXPECT_EQ(describeDatabase(c.given), c.shown) << c.given;
}

TEST(DatabaseUri, AMessageLosesThePasswordAsWrittenAndDecoded) {
  std::string uri = "postgresql://game:p%40ss@db/varnok";
  // The URI holds p%40ss, which decodes to p@ss. An error text may quote either form, so both are
  // replaced.
  EXPECT_EQ(hideDatabasePassword("bad token p%40ss, tried p@ss", uri), "bad token ***, tried ***");
  EXPECT_EQ(hideDatabasePassword("no secret here", "postgresql://db/varnok"), "no secret here");
}

}  // namespace
}  // namespace varnok::server
