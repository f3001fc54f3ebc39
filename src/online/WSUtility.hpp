// The request frame every online screen shares: the service address and salt from the settings,
// the common form fields in their fixed order, the signature, and the post itself.
#pragma once

#include <string>

#include "online/WSConnection.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/net/FormEncoding.hpp"

namespace varnok {

// The longest player name the game server accepts, in characters (not bytes): every field where
// a name is typed takes this many.
constexpr int kUsernameMaxLength = 15;

class WSUtility {
 public:
  // Both come from the settings (service_uri, request_salt) each time a request is built.
#define WSUTILITY_STATICS(X) \
  X(std::string, uri, )      \
  X(std::string, skey, )
  VARNOK_STATIC_STATE(WSUTILITY_STATICS)

  static std::string getUUID();
  static std::string getMobile();
  static std::string getLanguage();
  static std::string getCountry();
  static std::string getVersion();
  static std::string getKey(std::string key, std::string wsName);
  static std::string getMd5(std::string strToEncrypt);

  // uuid, mobile, lang, country, version and the signature over `key`, then `ownFields`.
  static FormFields formFor(const std::string& wsName, const std::string& key,
                            const FormFields& ownFields);
  // Posts the form of `wsName` to uri + wsName; awaiting it gives the outcome. The total time
  // allowed is the request_timeout setting (seconds).
  static PostAwaiter post(const std::string& wsName, const std::string& key,
                          const FormFields& ownFields);

  static void describe(TypeBuilder<WSUtility>& t);

 private:
  static void readSettings();
};

}  // namespace varnok
