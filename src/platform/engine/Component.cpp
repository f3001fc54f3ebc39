// Component basics: the owner, the enabled flag, and the world services a component uses.
// Every component takes a serial from the process-wide counter so handles never alias.
#include "platform/engine/Component.hpp"

#include "platform/base/DebugLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/engine/World.hpp"

namespace varnok {

uint64_t nextSerial();

Component::Component() : serial_(nextSerial()) {}
Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_) world().updateLive(*this);
}

bool Component::isActiveAndEnabled() const { return live_; }

void Component::startSequence(Task sequence) { world().startSequence(*this, std::move(sequence)); }
void Component::stopAllSequences() { world().stopSequences(*this); }
void Component::invoke(double seconds, std::function<void()> fn) {
  world().invoke(this, seconds, std::move(fn));
}

void Component::invokeOperation(double seconds, const std::string& operation) {
  const MethodInfo* m = type_ ? type_->method(operation) : nullptr;
  if (!m || !m->params.empty()) {
    errorLog("no operation " + operation + " without parameters to call later on " +
             owner_->name());
    return;
  }
  invoke(seconds, [this, m] { m->call(m->isStatic ? nullptr : this, {}); });
}

}  // namespace varnok
