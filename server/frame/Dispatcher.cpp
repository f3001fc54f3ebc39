// The request pipeline. Refusals are replies with status 200 and an error model, which the game
// shows as they are; a storage failure is a 503, which the game meets with its retry popup.
#include "frame/Dispatcher.hpp"

#include <cctype>

#include "ServerLog.hpp"
#include "endpoints/Accounts.hpp"
#include "frame/GameVersion.hpp"
#include "platform/net/RequestSignature.hpp"

namespace varnok::server {

// Differences are OR-ed together over the whole length instead of returning at the first one. 'A'
// against 'a' adds 0, while 'a' against 'b' adds 0x61 ^ 0x62 = 3, and no later byte can clear
// those bits.
bool keysMatch(std::string_view expected, std::string_view received) {
  if (expected.size() != received.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < expected.size(); ++i)
    difference |= static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(expected[i])) ^
                                             std::tolower(static_cast<unsigned char>(received[i])));
  return difference == 0;
}

// The context keeps references to the settings, the storage and random_, so the first two must
// outlive the dispatcher. The clock is moved into context_, and later code reads it from there.
Dispatcher::Dispatcher(const ServerSettings& settings, Storage& storage, Clock clock,
                       std::uint64_t seed)
    : settings_(settings),
      random_(seed),
      context_{settings, storage, std::move(clock), random_},
      settlement_(settings, storage) {}

Reply Dispatcher::handle(std::string_view endpointName, std::string_view body) {
  const Endpoint* endpoint = findEndpoint(endpointName);
  if (!endpoint) {
    // With no endpoint there is neither a data shape nor a parsed request, so the language is
    // looked up in the raw body.
    return {404, errorReply(unknownRequestTexts(requestLanguage(body)), DataShape::object)};
  }
  return serve(*endpoint, body);
}

Reply Dispatcher::serve(const Endpoint& endpoint, std::string_view body) {
  try {
    // Read outside the inner try: a refusal thrown here leaves no Request to ask for the language
    // or uuid, so the outer handler answers it.
    Request request = Request::read(endpoint.name, body);
    try {
      checkSignature(endpoint, request);
      if (endpoint.checksVersion && versionBelow(request.version(), settings_.minVersion))
        throw updateRequired();
      // Runs after the checks, so a request with a wrong key or an outdated version settles
      // nothing, and before the handler opens its own transaction.
      settlement_.settleDue(context_.clock());
      return {200, successReply(run(endpoint, request))};
    } catch (const Refusal& refusal) {
      if (!refusal.logReason().empty())
        serverLog("refused " + std::string(endpoint.name) + " from " + logId(request.uuid()) +
                  ": " + refusal.logReason());
      return {200, errorReply(refusal.texts(request.language()), endpoint.shape)};
    }
  } catch (const Refusal& refusal) {
    serverLog("refused " + std::string(endpoint.name) + ": " + refusal.logReason());
    return {200, errorReply(refusal.texts(requestLanguage(body)), endpoint.shape)};
  } catch (const StorageError& e) {
    serverLog(LogLevel::error, "storage failed in " + std::string(endpoint.name) + ": " + e.what());
    return {503, errorReply(busyTexts(requestLanguage(body)), endpoint.shape)};
  } catch (const std::exception& e) {
    // The cause goes only to the log. Refusal is itself a std::exception, so this handler has to
    // stay below the one for refusals.
    serverLog(LogLevel::error, "failed in " + std::string(endpoint.name) + ": " + e.what());
    return {500, errorReply(busyTexts(requestLanguage(body)), endpoint.shape)};
  }
}

void Dispatcher::checkSignature(const Endpoint& endpoint, const Request& request) const {
  std::string value = request.signedValue(endpoint.signedFields);
  std::string expected = requestKey(request.uuid(), settings_.requestSalt, value, endpoint.name);
  if (!keysMatch(expected, request.key())) throw badSignature();
}

// Endpoints without write access try a read transaction first. If the uuid has no player yet, the
// handler is not called there, known stays false and the request falls through to the write
// transaction.
Json Dispatcher::run(const Endpoint& endpoint, const Request& request) {
  Json data;
  if (endpoint.access != Access::write) {
    bool known = false;
    context_.storage.read([&](Tx& tx) {
      std::optional<int> waiting;
      std::optional<Player> me;
      if (endpoint.access == Access::home) {
        if (auto home = tx.playerAtHome(request.uuid())) {
          me = std::move(home->player);
          waiting = home->waiting;
        }
      } else {
        me = tx.playerByUuid(request.uuid());
      }
      if (!me) return;
      known = true;
      Call call{request, tx, *me, context_, context_.clock(), waiting};
      data = endpoint.handler(call);
    });
    if (known) return data;
  }
  // Writers, and the first request of a new device, which creates its player.
  context_.storage.write([&](Tx& tx) {
    Player me = ensurePlayer(tx, request.uuid(), context_.clock(), random_);
    // Nothing was counted on this path, so wsMain does its own counting when it finds waiting
    // empty.
    Call call{request, tx, me, context_, context_.clock(), std::nullopt};
    data = endpoint.handler(call);
  });
  return data;
}

}  // namespace varnok::server
