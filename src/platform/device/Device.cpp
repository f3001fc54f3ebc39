// Device identity, locale, version and link opening for the desktop build; each piece reads only
// what it needs from the system and degrades to a sensible default instead of failing.
#include "platform/device/Device.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#ifndef __EMSCRIPTEN__
#include <sys/random.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/AtomicFile.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/base/StoredFile.hpp"

// Supplies the desktop build's device id, locale and link opening. The id is read from the data
// directory, or made from random bytes and saved there; the locale is parsed from environment text
// alone. Opening a link checks the URL, starts a helper process and records its pid, which must
// later be collected with waitpid. The pid list is shared between calls and guarded by a mutex,
// and reaping happens on each accepted open, on request and at destruction.
extern char** environ;

namespace varnok {
namespace {

constexpr std::size_t kIdLength = 32;

bool wellFormedId(std::string_view id) {
  return id.size() == kIdLength && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// What a hand edit or a careless copy adds around an id: spaces, line ends, and the NUL bytes a
// crash can leave at the end of a file.
bool paddingByte(char c) { return c == '\0' || std::isspace(static_cast<unsigned char>(c)) != 0; }

// The id a stored file holds when it is clearly one: upper-case hex and surrounding padding are
// the same id; anything else (a NUL inside, a digit short, other bytes) is not.
std::optional<std::string> storedId(std::string_view bytes) {
  while (!bytes.empty() && paddingByte(bytes.back())) bytes.remove_suffix(1);
  while (!bytes.empty() && paddingByte(bytes.front())) bytes.remove_prefix(1);
  std::string id(bytes);
  for (char& c : id)
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  if (!wellFormedId(id)) return std::nullopt;
  return id;
}

// Why the file in the id's place holds no id; empty when `id` was read from it.
std::string readStoredId(const std::filesystem::path& file, std::string& id) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::status(file, ec)))
    return "is not a regular file";
  std::ifstream in{file, std::ios::binary};
  if (!in) return std::string("cannot be read (") + std::strerror(errno) + ")";
  // An id with its padding is a few dozen bytes; more than this is not an id at all.
  std::string bytes(4096, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return "cannot be read";
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  std::optional<std::string> found = storedId(bytes);
  if (!found) return bytes.empty() ? "is empty" : "holds no device id";
  id = *found;
  return {};
}

std::string newDeviceId() {
  std::array<unsigned char, kIdLength / 2> bytes{};
  std::size_t got = 0;
#ifdef __EMSCRIPTEN__
  // The browser's crypto.getRandomValues, through getentropy (emscripten has no getrandom).
  if (::getentropy(bytes.data(), bytes.size()) == 0) got = bytes.size();
#else
  while (got < bytes.size()) {
    ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    got += static_cast<std::size_t>(n);
  }
#endif
  if (got < bytes.size()) {
    // Kernels without getrandom still give std::random_device a source.
    std::random_device rd;
    for (auto& b : bytes) b = static_cast<unsigned char>(rd());
  }
  static constexpr char hex[] = "0123456789abcdef";
  std::string id;
  for (unsigned char b : bytes) {
    id.push_back(hex[b >> 4]);
    id.push_back(hex[b & 0xF]);
  }
  return id;
}

struct Language {
  std::string_view code;
  std::string_view name;
};

constexpr Language kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"az", "Azerbaijani"}, {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"bn", "Bengali"},    {"bs", "Bosnian"},     {"ca", "Catalan"},
    {"cs", "Czech"},      {"cy", "Welsh"},      {"da", "Danish"},      {"de", "German"},
    {"el", "Greek"},      {"en", "English"},    {"eo", "Esperanto"},   {"es", "Spanish"},
    {"et", "Estonian"},   {"eu", "Basque"},     {"fa", "Persian"},     {"fi", "Finnish"},
    {"fr", "French"},     {"ga", "Irish"},      {"gl", "Galician"},    {"he", "Hebrew"},
    {"hi", "Hindi"},      {"hr", "Croatian"},   {"hu", "Hungarian"},   {"hy", "Armenian"},
    {"id", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},     {"ja", "Japanese"},
    {"ka", "Georgian"},   {"kk", "Kazakh"},     {"ko", "Korean"},      {"lt", "Lithuanian"},
    {"lv", "Latvian"},    {"mk", "Macedonian"}, {"ms", "Malay"},       {"mt", "Maltese"},
    {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"},   {"no", "Norwegian"},
    {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},    {"ru", "Russian"},
    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sq", "Albanian"},    {"sr", "Serbian"},
    {"sv", "Swedish"},    {"sw", "Swahili"},    {"ta", "Tamil"},       {"th", "Thai"},
    {"tl", "Tagalog"},    {"tr", "Turkish"},    {"uk", "Ukrainian"},   {"ur", "Urdu"},
    {"uz", "Uzbek"},      {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

std::string_view languageName(std::string_view code) {
  for (const auto& language : kLanguages)
    if (language.code == code) return language.name;
  return "Unknown";
}

LocaleInfo defaultLocale() { return {"en", "English", "US"}; }

bool isAsciiLetters(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

bool isAsciiDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string asciiCase(std::string_view s, bool upper) {
  std::string out(s);
  for (char& c : out) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

std::string loadOrCreateDeviceId(const std::filesystem::path& dataDir) {
  std::filesystem::path file = dataDir / "device-id";
  removeStaleTemporaries(file);
  std::error_code ec;
  if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found) {
    std::string id;
    std::string why = readStoredId(file, id);
    if (why.empty()) return id;
    // The old file is the only key to the player's online account: it is kept, never
    // overwritten. Should it not move, the new id lasts this start only.
    if (!setAsideDamaged(file, why, "device", "making a new device id")) return newDeviceId();
  }
  std::string id = newDeviceId();
  std::string error;
  if (!writeFileAtomically(file, id, &error))
    debugLog("device: cannot save the device id (" + error + "); it will change next start");
  return id;
}

LocaleInfo localeFromName(std::string_view name) {
  // language[_REGION][.codeset][@modifier]
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return defaultLocale();
  std::size_t sep = name.find_first_of("_-");
  std::string_view language = name.substr(0, sep);
  std::string_view region =
      sep == std::string_view::npos ? std::string_view() : name.substr(sep + 1);
  if (language.size() < 2 || language.size() > 3 || !isAsciiLetters(language))
    return defaultLocale();

  LocaleInfo info;
  info.languageCode = asciiCase(language, false);
  info.languageName = std::string(languageName(info.languageCode));
  // Two letters, or three digits for areas such as es_419.
  bool regionOk = (region.size() == 2 && isAsciiLetters(region)) ||
                  (region.size() == 3 && isAsciiDigits(region));
  info.region = regionOk ? asciiCase(region, true) : "US";
  return info;
}

LocaleInfo localeFromEnvironment(char** envp) {
  if (!envp) return defaultLocale();
  for (std::string_view name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    for (char** entry = envp; *entry; ++entry) {
      std::string_view var(*entry);
      if (var.size() > name.size() && var.substr(0, name.size()) == name &&
          var[name.size()] == '=') {
        std::string_view value = var.substr(name.size() + 1);
        if (!value.empty()) return localeFromName(value);
      }
    }
  }
  return defaultLocale();
}

std::string appVersion() { return VARNOK_VERSION; }

DesktopLinkOpener::DesktopLinkOpener(std::string program) : program_(std::move(program)) {}

DesktopLinkOpener::~DesktopLinkOpener() {
  reapFinished();
  std::lock_guard lock(mutex_);
  if (running_.empty()) return;
  try {
    // A browser started by xdg-open may run for hours; waiting for it here would hang shutdown.
    std::thread([pids = running_] {
      for (pid_t pid : pids)
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
  } catch (...) {
    // No thread to spare: the leftovers are reaped by init when the game exits.
  }
}

bool DesktopLinkOpener::acceptableUrl(std::string_view url) {
  auto startsWithNoCase = [&](std::string_view prefix) {
    return url.size() > prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), url.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) ==
                    std::tolower(static_cast<unsigned char>(b));
           });
  };
  if (!startsWithNoCase("https://") && !startsWithNoCase("http://")) return false;
  // Control characters have no place in a link and could confuse the helper's own parsing.
  return std::none_of(url.begin(), url.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

void DesktopLinkOpener::open(const std::string& url) {
  if (!acceptableUrl(url)) {
    debugLog("links: refusing to open \"" + url + "\": only http and https links are opened");
    return;
  }
  reapFinished();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);

  std::string program = program_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = -1;
  int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    debugLog("links: cannot start " + program_ + " (" + std::strerror(rc) + ")");
    return;
  }
  std::lock_guard lock(mutex_);
  running_.push_back(pid);
}

std::size_t DesktopLinkOpener::reapFinished() {
  std::lock_guard lock(mutex_);
  std::erase_if(running_, [](pid_t pid) {
    pid_t r = ::waitpid(pid, nullptr, WNOHANG);
    // ECHILD: someone else (a SIGCHLD handler set to ignore) already collected it.
    return r == pid || (r < 0 && errno != EINTR);
  });
  return running_.size();
}

void DesktopLinkOpener::waitForAll() {
  std::lock_guard lock(mutex_);
  for (pid_t pid : running_)
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  running_.clear();
}

#ifndef __EMSCRIPTEN__
std::unique_ptr<LinkOpener> makeSystemLinkOpener() { return std::make_unique<DesktopLinkOpener>(); }
#endif

}  // namespace varnok
