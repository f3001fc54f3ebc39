// The one set of device services of the process.
// Plain pointers: the app owns the services and outlives every world that uses them.
#include "platform/Services.hpp"

namespace varnok {

Services& Services::get() {
  static Services services;
  return services;
}

}  // namespace varnok
