// The versioned schema of the server's SQLite database: created on a new file, migrated step by
// step on an older one, refused on a newer one (a newer server wrote it).
#pragma once

namespace varnok::server {

class SqliteConnection;

// The schema version this server writes.
int sqliteSchemaVersion();

// Brings the database up to sqliteSchemaVersion(), each step in a transaction of its own.
// Throws StorageError when the file holds a newer schema than this server knows.
void migrateSqliteSchema(SqliteConnection& connection);

}  // namespace varnok::server
