// Links in the browser build: an http(s) link opens in a new tab (window.open, without a handle
// back to the game's page); anything else is refused as on the desktop.
#pragma once

#include <string>

#include "platform/device/Device.hpp"

namespace varnok {

class WebLinkOpener : public LinkOpener {
 public:
  void open(const std::string& url) override;
};

}  // namespace varnok
