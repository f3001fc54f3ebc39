// The order in which the interface is drawn and pressed: the hierarchy's order, except that an
// open modal panel, with everything it holds, comes after all the rest. A window and its dimming
// thus lie above every other control of the screen, wherever the scene happens to list them.
#pragma once

#include <vector>

namespace varnok {

class GameObject;
class World;

// The active interface objects (those with a rect), bottom first. Open modal panels keep their
// hierarchy order among themselves, so a popup listed after a window stays above it.
std::vector<GameObject*> interfaceDrawOrder(const World& world);

}  // namespace varnok
