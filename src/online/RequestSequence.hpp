// The request sequence every online screen runs: the in-flight flag, the loading panel, the
// signed form and its post, the connection-error popup whose button retries, and the reply read
// into its envelope with the server's error shown. A screen says only what is its own: the form,
// what its reply fills in, and where it departs from the common way (a request without retry, an
// error code it acts on, the online home's count of failed tries, the silent background poll).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "flow/ScreenHelpers.hpp"
#include "online/WSModels.hpp"
#include "online/popupEngine.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/Task.hpp"
#include "platform/net/FormEncoding.hpp"

namespace varnok {

// One post: the endpoint, the per-request value its signature covers, and its own fields.
struct RequestForm {
  std::string wsName;
  std::string key;
  FormFields fields;
};

// What the requests of one screen share. Built by the screen each time it asks, so the retry and
// the counters point at the screen that is there now.
struct RequestScreen {
  // `inFlight` may be null when the caller keeps its own guard; an empty `retry` makes the
  // connection-error popup only close.
  RequestScreen(bool* inFlight, ObjectRef loading, popupEngine::Call retry)
      : inFlight(inFlight), loading(std::move(loading)), retry(std::move(retry)) {}

  // Failed posts are logged under `name`.
  RequestScreen& loggedAs(std::string name) {
    logName = std::move(name);
    return *this;
  }

  bool* inFlight;            // the screen's in-flight flag: a second request meanwhile is dropped
  ObjectRef loading;         // the loading panel: every outcome hides it
  popupEngine::Call retry;   // the connection-error popup's button
  bool showsLoading = true;  // false: the screen shows its loading panel itself (the online home)
  int* failures = nullptr;   // counts failed tries when set (the online home gives up after three)
  bool quiet = false;        // a failure raises no popup (the background poll)
  std::string logName;       // empty: failed posts go unlogged
};

class RequestSequence {
 public:
  using Build = std::function<RequestForm()>;
  using Reply = std::function<void(std::string)>;
  using ErrorAction = std::function<void(const ErrorModel&)>;

  // Dropped at once while the screen's flag is set. Otherwise sets it, shows the loading panel,
  // builds the form (only now, so a dropped tap changes nothing), posts it and waits. A network or
  // HTTP failure clears the flag and is a failed try; a reply clears the flag and goes to `reply`.
  // Started with startSequence, or awaited by a sequence that goes on afterwards.
  static Task run(RequestScreen screen, Build build, Reply reply);

  // A failed try: counted, the loading panel hidden, the connection-error popup with the retry.
  static void failed(const RequestScreen& from);

  // The body mapped onto the envelope M, after the loading panel is hidden; nullopt when it is
  // no such envelope, which is a failed try like a lost connection. Error replies come back too.
  template <class M>
  static std::optional<M> parse(const RequestScreen& from, const std::string& body) {
    std::optional<M> reply = M::CreateFromJSON(body);
    screen::setShown(from.loading, false);
    if (!reply) failed(from);
    return reply;
  }

  // As parse, and nullopt for an error reply too, after `onError` has acted on it.
  template <class M>
  static std::optional<M> read(const RequestScreen& from, const std::string& body,
                               const ErrorAction& onError = showError) {
    std::optional<M> reply = parse<M>(from, body);
    if (!reply || !reply->error.isError()) return reply;
    if (onError) onError(reply->error);
    return std::nullopt;
  }

  // The common answer to an error reply: the server's error in a popup that can be closed.
  static void showError(const ErrorModel& error);
  // Error code "99" asks for a newer app: the server's error in a popup that cannot be closed,
  // whose button runs `updateApp`; any other error as showError.
  static ErrorAction updateAppOn99(popupEngine::Call updateApp);

 private:
  RequestSequence(RequestScreen screen, Build build, Reply reply)
      : screen_(std::move(screen)), build_(std::move(build)), reply_(std::move(reply)) {}
  // The sequence proper, a member coroutine that owns its object (`self` lives in its frame):
  // clang's coverage instrumentation, on in the sanitizer build, cannot compile a coroutine
  // without an object.
  Task posting(std::unique_ptr<RequestSequence> self);

  RequestScreen screen_;
  Build build_;
  Reply reply_;
};

}  // namespace varnok
