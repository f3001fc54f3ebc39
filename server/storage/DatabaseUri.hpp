// Telling a PostgreSQL connection URI from an SQLite file name, and showing a URI without the
// password it may carry: the log and the error messages only ever get the shown form.
#pragma once

#include <string>
#include <string_view>

namespace varnok::server {

// postgresql://... or postgres://...
bool isPostgresUri(std::string_view database);

// The URI with its password (user:PASSWORD@ and password=PASSWORD) replaced by ***; any other
// database name as it is.
std::string describeDatabase(std::string_view database);

// The message with every occurrence of the URI's password, as written and percent-decoded,
// replaced by ***: for messages that libpq builds from the text it was given.
std::string hideDatabasePassword(std::string message, std::string_view database);

}  // namespace varnok::server
