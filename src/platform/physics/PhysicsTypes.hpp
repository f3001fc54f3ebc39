// Registers the physics components for scene files, templates, the dump and the runner.
// Registration is idempotent, so tests and tools may call it more than once.
#pragma once

namespace varnok {

void registerPhysicsTypes();

}  // namespace varnok
