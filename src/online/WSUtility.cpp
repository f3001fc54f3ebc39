// The common fields come from the device facts and the current language; the address, salt and
// time-out from the settings, so no deployment value lives in the code.
#include "online/WSUtility.hpp"

#include "localisation/languageManager.hpp"
#include "platform/Services.hpp"
#include "platform/base/Config.hpp"
#include "platform/net/Md5.hpp"
#include "platform/net/RequestSignature.hpp"

namespace varnok {

// Without a config the two static fields keep whatever an earlier call left in them.
void WSUtility::readSettings() {
  if (const Config* config = Services::get().config) {
    uri = config->get("service_uri");
    skey = config->get("request_salt");
  }
}

std::string WSUtility::getUUID() { return Services::get().device.id; }

std::string WSUtility::getMobile() { return "AND"; }

// Falls back to "English" while no languageManager instance exists, so a form can be built before
// one is there.
std::string WSUtility::getLanguage() {
  languageManager* language = languageManager::instance.get();
  return language ? language->getSystemLanguage() : "English";
}

std::string WSUtility::getCountry() { return Services::get().device.region; }

std::string WSUtility::getVersion() { return Services::get().device.version; }

// Reads the settings itself, so a direct call signs with the current salt even if no form was
// built before. The signature covers the device id, the salt, `key` and the service name, so a key
// made for one service does not serve for another.
std::string WSUtility::getKey(std::string key, std::string wsName) {
  readSettings();
  return requestKey(getUUID(), skey, key, wsName);
}

std::string WSUtility::getMd5(std::string strToEncrypt) { return md5Hex(strToEncrypt); }

FormFields WSUtility::formFor(const std::string& wsName, const std::string& key,
                              const FormFields& ownFields) {
  readSettings();
  FormFields form{{"uuid", getUUID()},       {"mobile", getMobile()},
                  {"lang", getLanguage()},   {"country", getCountry()},
                  {"version", getVersion()}, {"key", getKey(key, wsName)}};
  form.insert(form.end(), ownFields.begin(), ownFields.end());
  return form;
}

PostAwaiter WSUtility::post(const std::string& wsName, const std::string& key,
                            const FormFields& ownFields) {
  std::string body = encodeForm(formFor(wsName, key, ownFields));
  World* world = World::current();
  if (!world) throw std::runtime_error("a request to " + wsName + " needs a running world");
  HttpClient& client = WSConnection::of(*world).client();
  const Config* config = Services::get().config;
  client.setTimeoutSeconds(
      config ? config->getDouble("request_timeout", HttpClient::kDefaultTimeoutSeconds)
             : HttpClient::kDefaultTimeoutSeconds);
  return PostAwaiter(client.postForm(uri + wsName, std::move(body)));
}

void WSUtility::describe(TypeBuilder<WSUtility>& t) {
  t.action("getUUID", &WSUtility::getUUID)
      .action("getMobile", &WSUtility::getMobile)
      .action("getLanguage", &WSUtility::getLanguage)
      .action("getCountry", &WSUtility::getCountry)
      .action("getVersion", &WSUtility::getVersion)
      .action("getKey", &WSUtility::getKey)
      .action("getMd5", &WSUtility::getMd5);
}

}  // namespace varnok
