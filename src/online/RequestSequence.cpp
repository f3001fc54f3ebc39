// The post and its outcome. Replies are handled in the frame whose poll ended the post, on the
// main thread like everything else of a screen.
#include "online/RequestSequence.hpp"

#include "online/WSUtility.hpp"
#include "platform/base/DebugLog.hpp"

namespace varnok {

Task RequestSequence::run(RequestScreen screen, Build build, Reply reply) {
  std::unique_ptr<RequestSequence> sequence(
      new RequestSequence(std::move(screen), std::move(build), std::move(reply)));
  RequestSequence& self = *sequence;
  return self.posting(std::move(sequence));
}

Task RequestSequence::posting(std::unique_ptr<RequestSequence> self) {
  const RequestScreen& from = self->screen_;
  if (from.inFlight) {
    if (*from.inFlight) co_return;
    *from.inFlight = true;
  }
  if (from.showsLoading) screen::setShown(from.loading, true);
  RequestForm form = self->build_();
  HttpResult result = co_await WSUtility::post(form.wsName, form.key, form.fields);
  if (from.inFlight) *from.inFlight = false;
  if (result.failed()) {
    if (!from.logName.empty()) debugLog(from.logName + ": " + form.wsName + " failed");
    failed(from);
    co_return;
  }
  self->reply_(std::move(result.body));
}

void RequestSequence::failed(const RequestScreen& from) {
  if (from.failures) ++*from.failures;
  screen::setShown(from.loading, false);
  if (!from.quiet) popupEngine::connectionError(from.retry);
}

void RequestSequence::showError(const ErrorModel& error) {
  popupEngine::showPopup(error, true, nullptr);
}

RequestSequence::ErrorAction RequestSequence::updateAppOn99(popupEngine::Call updateApp) {
  return [updateApp = std::move(updateApp)](const ErrorModel& error) {
    if (error.errCode == "99") {
      popupEngine::showPopup(error, false, updateApp);
    } else {
      showError(error);
    }
  };
}

}  // namespace varnok
