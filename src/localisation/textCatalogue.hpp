// The player-facing texts of the game in its five languages, one row per key.
// Only data lives here; languageManager turns the rows into its dictionaries.
#pragma once

#include <span>

namespace varnok {

// One key with its text in English, Turkish, Spanish, Greek and Romanian (UTF-8).
struct CatalogueText {
  const char* key;
  const char* en;
  const char* tr;
  const char* es;
  const char* gr;
  const char* ro;
};

// Every row, in the order the dictionaries are built.
std::span<const CatalogueText> textCatalogue();

}  // namespace varnok
