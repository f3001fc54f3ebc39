// Registers the platform's components; each game subsystem adds its own call here.
// Registration is idempotent, so tests and tools may call it more than once.
#include "app/RegisterTypes.hpp"

#include "platform/ui/UiTypes.hpp"

namespace varnok {

void registerAllTypes() { registerUiTypes(); }

}  // namespace varnok
