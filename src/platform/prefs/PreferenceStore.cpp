// Loading, validating, setting aside and atomically flushing the preference file. A damaged file is
// never overwritten in place: it is renamed out of the way so nothing the player had is destroyed.
#include "platform/prefs/PreferenceStore.hpp"

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/base/AtomicFile.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/base/StoredFile.hpp"
#include "platform/net/Utf8.hpp"

namespace varnok {

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
  try {
    load();
  } catch (const std::exception& e) {
    values_.clear();
    debugLog("prefs: loading " + file_.string() + " failed (" + e.what() + "), starting empty");
  }
}

namespace {

// Why a stored JSON value is no preference, or empty when `out` holds it. Signed and unsigned JSON
// integers both count as integers; only those that fit an int belong.
std::string storedPreference(const nlohmann::json& value, std::variant<int, std::string>& out) {
  if (value.is_number_unsigned()) {
    auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT_MAX)) return "an integer out of range";
    out = static_cast<int>(u);
  } else if (value.is_number_integer()) {
    auto i = value.get<std::int64_t>();
    if (i < INT_MIN || i > INT_MAX) return "an integer out of range";
    out = static_cast<int>(i);
  } else if (value.is_string()) {
    out = value.get<std::string>();
  } else {
    return std::string("a ") + (value.is_number_float() ? "fractional number" : value.type_name());
  }
  return {};
}

}  // namespace

void PreferenceStore::load() {
  StoredDocument stored = readStoredObject(file_);
  if (!stored.present) return;
  if (!stored.damage.empty()) return setAside(stored.damage);

  std::map<std::string, Value> values;
  std::size_t reset = 0;
  for (const auto& [key, value] : stored.doc.items()) {
    Value v;
    std::string why = storedPreference(value, v);
    if (why.empty()) {
      values.emplace(key, std::move(v));
      continue;
    }
    // An absent key reads as its caller's default, which is what the bad value becomes.
    debugLog("prefs: " + file_.string() + " holds " + why + " at \"" + key +
             "\", reset to its default");
    ++reset;
  }
  values_ = std::move(values);
  if (reset == 0) return;
  // The file as it was is kept aside, and the rest is saved at once, so the next start reads the
  // player's progress even when nothing changes before the game closes.
  setAsideDamaged(file_, "held " + std::to_string(reset) + " unusable value(s)", "prefs",
                  "keeping the rest");
  dirty_ = true;
  flush();
}

void PreferenceStore::setAside(const std::string& why) {
  values_.clear();
  setAsideDamaged(file_, why, "prefs");
}

int PreferenceStore::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : fallback;
}

std::string PreferenceStore::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : fallback;
}

void PreferenceStore::put(const std::string& key, Value value) {
  std::string k = utf8Valid(key) ? key : utf8Repair(key);
  auto it = values_.find(k);
  if (it != values_.end() && it->second == value) return;
  values_[std::move(k)] = std::move(value);
  markChanged();
}

void PreferenceStore::setInt(const std::string& key, int value) { put(key, value); }

void PreferenceStore::setString(const std::string& key, const std::string& value) {
  put(key, utf8Valid(value) ? value : utf8Repair(value));
}

bool PreferenceStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void PreferenceStore::deleteKey(const std::string& key) {
  if (values_.erase(key) != 0) markChanged();
}

void PreferenceStore::deleteAll() {
  if (values_.empty()) return;
  values_.clear();
  markChanged();
}

nlohmann::json PreferenceStore::toJson() const {
  nlohmann::json out = nlohmann::json::object();
  // The pair, not its bindings, goes into the lambda: clang 14 cannot capture a structured binding.
  for (const auto& entry : values_)
    std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
  return out;
}

void PreferenceStore::markChanged() {
  dirty_ = true;
  ++changes_;
}

void PreferenceStore::saveSoon() {
  if (!savedBySaver()) flush();
}

bool PreferenceStore::flush() {
  waitForPostedWrite();
  if (!dirty_) return true;
  std::string error;
  bool ok = false;
  try {
    ok = writeFileAtomically(file_, toJson().dump(), &error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (ok) {
    dirty_ = false;
    lastFlushError_.clear();
    return true;
  }
  noteFlushError(error);
  return false;
}

void PreferenceStore::saveChangesWith(BackgroundWriter& writer) {
  if (!dirty_) return;
  std::string bytes;
  try {
    bytes = toJson().dump();
  } catch (const std::exception& e) {
    return noteFlushError(e.what());
  }
  dirty_ = false;
  notePosted(writer);
  writeFileAtomicallyWith(writer, file_, std::move(bytes), [this](const std::string& error) {
    if (error.empty()) return lastFlushError_.clear();
    dirty_ = true;  // written again at the saver's next moment
    noteFlushError(error);
  });
}

// Callers flush after every change; one line per distinct failure keeps the log readable.
void PreferenceStore::noteFlushError(const std::string& error) {
  if (error == lastFlushError_) return;
  debugLog("prefs: saving " + file_.string() + " failed: " + error);
  lastFlushError_ = error;
}

}  // namespace varnok
