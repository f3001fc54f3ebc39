// Data files the game rewrites whole and atomically (preferences, game-services reports):
// reading one back as a JSON object, and moving a damaged one aside without losing it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace varnok {

struct StoredDocument {
  bool present = false;  // false: no file yet, read as empty
  nlohmann::json doc;    // the object, when present and undamaged
  std::string damage;    // why a present file cannot be used ("is not JSON"), else empty
};

// Clears temporaries left by a killed writer, then reads the file as a JSON object.
StoredDocument readStoredObject(const std::filesystem::path& file);

// Renames a damaged file to "<file>.damaged-<UTC time>" (with "-2", "-3" if that is taken) and
// logs one line that starts with `who` and ends with what the caller does next (`then`).
// False when the file could not be moved: it is still in place and must not be overwritten.
bool setAsideDamaged(const std::filesystem::path& file, const std::string& why,
                     std::string_view who, std::string_view then = "starting empty");

}  // namespace varnok
