// The versioned schema of the server's PostgreSQL database, the same tables and rules as the
// SQLite one: created on a new database, migrated step by step, refused when a newer server wrote
// it.
#pragma once

namespace varnok::server {

class PgConnection;

// The schema version this server writes.
int pgSchemaVersion();

// Brings the database up to pgSchemaVersion(), each step in a transaction of its own. Servers
// that start together on a new database take turns: the version row is locked while a step runs.
// Throws StorageError when the database holds a newer schema than this server knows.
void migratePgSchema(PgConnection& connection);

}  // namespace varnok::server
