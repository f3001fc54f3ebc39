// Looks texts up in the current language and remembers the player's choice in the
// preference store; the dictionaries are built once from the compiled-in catalogue.
#include "localisation/languageManager.hpp"

#include <array>
#include <string_view>

#include "localisation/textCatalogue.hpp"
#include "platform/Services.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/engine/Singleton.hpp"
#include "platform/prefs/PreferenceStore.hpp"

namespace varnok {

namespace {

constexpr const char* kLanguageKey = "GAMELANGUAGE";

// English names by language index: what the device reports and what the server is told.
constexpr std::array<std::string_view, 5> kLanguageNames = {"English", "Turkish", "Spanish",
                                                            "Greek", "Romanian"};

}  // namespace

void languageManager::Awake() {
  if (!adoptSingleton(instance, *this)) return;
  createLanguage();
  currentLang = getLanguage();
}

void languageManager::createLanguage() {
  enDic.clear();
  trDic.clear();
  esDic.clear();
  grDic.clear();
  roDic.clear();
  for (const CatalogueText& row : textCatalogue()) {
    enDic.emplace(row.key, row.en);
    trDic.emplace(row.key, row.tr);
    esDic.emplace(row.key, row.es);
    grDic.emplace(row.key, row.gr);
    roDic.emplace(row.key, row.ro);
  }
}

const std::map<std::string, std::string>& languageManager::currentDictionary() const {
  switch (currentLang) {
    case 1: return trDic;
    case 2: return esDic;
    case 3: return grDic;
    case 4: return roDic;
    default: return enDic;
  }
}

std::string languageManager::GetText(std::string key) {
  const auto& dictionary = currentDictionary();
  auto it = dictionary.find(key);
  // Blank rather than the key or English: a label never shows a developer's word.
  return it == dictionary.end() ? std::string() : it->second;
}

int languageManager::getLanguageRank() {
  const std::string& device = Services::get().device.languageName;
  for (size_t i = 1; i < kLanguageNames.size(); ++i)
    if (device == kLanguageNames[i]) return static_cast<int>(i);
  return 0;
}

int languageManager::getLanguage() {
  const PreferenceStore* prefs = Services::get().prefs;
  // A value stored as text is damage, not a choice: it reads as never chosen.
  return prefs ? prefs->getInt(kLanguageKey, getLanguageRank()) : getLanguageRank();
}

void languageManager::setLanguage(int i) {
  if (PreferenceStore* prefs = Services::get().prefs) {
    prefs->setInt(kLanguageKey, i);
    prefs->saveSoon();
  } else {
    debugLog("languageManager: no preference store, language " + std::to_string(i) +
             " is used but not remembered");
  }
  currentLang = i;
}

std::string languageManager::getSystemLanguage() {
  bool known = currentLang >= 0 && currentLang < static_cast<int>(kLanguageNames.size());
  return std::string(kLanguageNames[known ? static_cast<size_t>(currentLang) : 0]);
}

void languageManager::describe(TypeBuilder<languageManager>& t) {
  t.field("currentLang", &languageManager::currentLang)
      .method("GetText", &languageManager::GetText)
      .method("getLanguage", &languageManager::getLanguage)
      .method("getLanguageRank", &languageManager::getLanguageRank)
      .method("setLanguage", &languageManager::setLanguage)
      .method("getSystemLanguage", &languageManager::getSystemLanguage)
      .method("createLanguage", &languageManager::createLanguage);
}

}  // namespace varnok
