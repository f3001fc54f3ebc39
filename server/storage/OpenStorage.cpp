// Opening the configured backend, with one database connection per HTTP worker either way.
#include "storage/OpenStorage.hpp"

#include "storage/DatabaseUri.hpp"
#include "storage/PgStorage.hpp"
#include "storage/SqliteStorage.hpp"

namespace varnok::server {

std::unique_ptr<Storage> openStorage(const ServerSettings& settings) {
  std::string database = settings.database.string();
  if (isPostgresUri(database))
    return std::make_unique<PgStorage>(PgOptions{database, settings.threads});
  if (settings.database.has_parent_path())
    std::filesystem::create_directories(settings.database.parent_path());
  return std::make_unique<SqliteStorage>(
      SqliteOptions{settings.database, settings.threads, settings.syncEveryCommit});
}

}  // namespace varnok::server
