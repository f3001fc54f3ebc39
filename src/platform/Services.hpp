// The device services a running game reaches from anywhere: preferences, device facts,
// configuration and the link opener. The app fills them in at start-up; tests fill their own.
#pragma once

#include <filesystem>
#include <string>

namespace varnok {

class PreferenceStore;
class LinkOpener;
class Config;

struct DeviceInfo {
  std::string id;            // made once, kept in the data directory
  std::string languageName;  // English name of the system language ("Turkish")
  std::string languageCode;  // two letters ("tr")
  std::string region;        // two letters ("TR")
  std::string version;       // the app's version text
};

struct Services {
  PreferenceStore* prefs = nullptr;
  LinkOpener* links = nullptr;
  const Config* config = nullptr;
  DeviceInfo device;
  std::filesystem::path dataDir;

  static Services& get();
};

}  // namespace varnok
