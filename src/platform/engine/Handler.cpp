// Handler bindings: `object/Component.method` with an optional argument, or a static action.
// Failures end as one debug line, like every other callback.
#include "platform/engine/Handler.hpp"

#include "platform/base/DebugLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

// Type and method are looked up by name on each call, and the binding itself is left unchanged.
void invokeHandler(const HandlerRef& handler) {
  if (!handler.isSet()) return;
  std::string name = handler.typeName + "." + handler.method;
  const TypeInfo* type = TypeRegistry::global().find(handler.typeName);
  const MethodInfo* method = type ? type->method(handler.method) : nullptr;
  if (!method) {
    errorLog("handler " + name + " is not registered");
    return;
  }
  Component* self = nullptr;
  if (!method->isStatic) {
    // The first matching component in the object's list wins, and isA lets a component of a
    // derived type match too. A destroyed target resolves to nullptr and ends in the same log line
    // as a missing component.
    GameObject* target = handler.target.get();
    if (target)
      for (const auto& c : target->components())
        if (c->type() && c->type()->isA(*type)) {
          self = c.get();
          break;
        }
    if (!self) {
      errorLog("handler " + name + " has no target component");
      return;
    }
  }
  std::vector<nlohmann::json> args;
  // A null argument becomes an empty list, matching the count of 0 that
  // FieldCodec<HandlerRef>::read checked.
  if (!handler.arg.is_null()) args.push_back(handler.arg);
  try {
    method->call(self, args);
  } catch (const std::exception& e) {
    errorLog("handler " + name + " failed: " + e.what());
  }
}

}  // namespace varnok
