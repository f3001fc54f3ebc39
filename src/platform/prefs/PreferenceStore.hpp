// The player's saved preferences and progress: integers and texts by key in one JSON file of the
// data directory, read at start and replaced atomically on every flush.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/base/SavedStore.hpp"

namespace varnok {

// Not thread-safe: the game touches it from its main loop only.
class PreferenceStore : public SavedStore {
 public:
  // Loads the file. An absent file is an empty store. A file that cannot be read or is not a
  // JSON object is renamed to "<file>.damaged-<UTC time>", kept for inspection, and the store
  // starts empty. A value that is neither an int nor a string (a fraction, an integer beyond
  // int, a flag, a list) is dropped, so that key reads as its default, with a debug line naming
  // it; the file is then kept aside the same way and the rest saved at once. Never throws for a
  // bad file.
  explicit PreferenceStore(std::filesystem::path file);

  // A key of the other kind reads as the fallback, as an absent one does.
  int getInt(const std::string& key, int fallback = 0) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;

  void setInt(const std::string& key, int value);
  // Bytes that are not valid UTF-8 are stored as U+FFFD, since the file is JSON.
  void setString(const std::string& key, const std::string& value);
  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();

  // Writes the store if it changed since the last successful flush, so callers may flush after
  // every change. On failure the change stays pending, false is returned and a debug line says why
  // (repeats of the same failure are not logged again). Never throws.
  bool flush();
  // What the game calls after a change: written at once, or, while the store saver looks
  // after the store, at its next saving moment (so a burst of changes is one write).
  void saveSoon();

  uint64_t changeCount() const override { return changes_; }
  bool hasUnsavedChanges() const override { return dirty_; }
  bool saveChanges() override { return flush(); }
  void saveChangesWith(BackgroundWriter& writer) override;

  // One flat object, keys sorted, ints as numbers and texts as strings: the file's contents.
  nlohmann::json toJson() const;

  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, std::string>;

  void load();
  void setAside(const std::string& why);
  void put(const std::string& key, Value value);
  void markChanged();
  void noteFlushError(const std::string& error);

  std::filesystem::path file_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
  uint64_t changes_ = 0;
  std::string lastFlushError_;
};

}  // namespace varnok
