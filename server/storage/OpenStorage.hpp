// The backend that the database setting names: a postgresql:// URI opens PostgreSQL, anything
// else is an SQLite file (its folder is created when missing).
#pragma once

#include <memory>

#include "settings/ServerSettings.hpp"
#include "storage/Storage.hpp"

namespace varnok::server {

// Throws StorageError when the database cannot be opened; the message shows no password.
std::unique_ptr<Storage> openStorage(const ServerSettings& settings);

}  // namespace varnok::server
