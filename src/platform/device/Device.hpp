// What the game asks of the machine it runs on: a stable device id, the player's language and
// region, the app version, and opening store or web links in the desktop's browser.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace varnok {

// The id kept in "<dataDir>/device-id": 32 lower-case hex characters, made from the system's
// random source the first time. A stored id in upper case or with surrounding whitespace or NULs
// is the same id (given in lower case; the file is left as it is). Anything else in its place (a
// damaged file, a directory) is renamed to "device-id.damaged-<UTC time>" and a new id is saved;
// should that rename fail, the new id lasts this start only and the old file stays untouched.
// When the id cannot be saved, a fresh id is still returned (and a debug line says so).
std::string loadOrCreateDeviceId(const std::filesystem::path& dataDir);

struct LocaleInfo {
  std::string languageCode;  // ISO 639 code, lower case ("tr")
  std::string languageName;  // English name ("Turkish"), "Unknown" for codes not in the table
  std::string region;        // ISO 3166 code, upper case ("TR"); "US" when the locale names none
};

// From the first set, non-empty of LC_ALL, LC_MESSAGES, LANG in envp (may be null), read as text,
// so no installed locale is needed. "C", "POSIX", unset or unusable values give en / English / US.
LocaleInfo localeFromEnvironment(char** envp);
// One locale name such as "tr_TR.UTF-8" or "ro_RO.UTF-8@euro".
LocaleInfo localeFromName(std::string_view name);

std::string appVersion();

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void open(const std::string& url) = 0;
};

// Hands http(s) links to the desktop (xdg-open) as a single argument, without a shell. Anything
// else, such as a local path or an option starting with '-', is refused with a debug line. The
// helper's standard output goes to stderr so it never mixes with the runner's JSON lines.
class DesktopLinkOpener : public LinkOpener {
 public:
  explicit DesktopLinkOpener(std::string program = "xdg-open");
  // Helpers still running are handed to a background waiter, so none is left a zombie.
  ~DesktopLinkOpener() override;
  DesktopLinkOpener(const DesktopLinkOpener&) = delete;
  DesktopLinkOpener& operator=(const DesktopLinkOpener&) = delete;

  void open(const std::string& url) override;

  // Reaps helpers that have exited; returns how many are still running.
  std::size_t reapFinished();
  // Blocks until every helper started so far has exited.
  void waitForAll();

  static bool acceptableUrl(std::string_view url);

 private:
  std::string program_;
  std::mutex mutex_;
  std::vector<pid_t> running_;
};

// The link opener of the system the game runs on: the desktop's (xdg-open), or in the browser
// build a new tab.
std::unique_ptr<LinkOpener> makeSystemLinkOpener();

// Remembers links instead of opening them: for the headless runner and tests.
class RecordingLinkOpener : public LinkOpener {
 public:
  void open(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

}  // namespace varnok
