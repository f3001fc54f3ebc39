// The text catalogue in use: the five language dictionaries and the current language, kept
// alive across scene loads so every screen can look texts up through `instance`.
#pragma once

#include <map>
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class languageManager : public Component {
 public:
#define LANGUAGEMANAGER_STATICS(X) X(Handle<languageManager>, instance, )
  VARNOK_STATIC_STATE(LANGUAGEMANAGER_STATICS)

  // 0 English, 1 Turkish, 2 Spanish, 3 Greek, 4 Romanian; any other value reads as English.
  int currentLang = 0;
  std::map<std::string, std::string> enDic;
  std::map<std::string, std::string> trDic;
  std::map<std::string, std::string> esDic;
  std::map<std::string, std::string> grDic;
  std::map<std::string, std::string> roDic;

  void Awake() override;

  // The text of `key` in the current language, or "" for a key the catalogue lacks.
  std::string GetText(std::string key);
  // The stored choice, or the device's default when the player has never chosen.
  int getLanguage();
  int getLanguageRank();
  // Stores the choice and switches to it; screens already shown keep their texts.
  void setLanguage(int i);
  // The English name of the current language, sent to the game server with each request.
  std::string getSystemLanguage();
  void createLanguage();

  static void describe(TypeBuilder<languageManager>& t);

 private:
  const std::map<std::string, std::string>& currentDictionary() const;
};

}  // namespace varnok
