// What the phone page (web/page.js) asks of the game beyond the front end's own calls: the
// runner's script lines one at a time, for tests and tools (the page itself waits out `wait`,
// `settle` and `drag` over real frames, since nothing may block the browser's event loop), and
// whether a point holds a text field (the page opens the phone's keyboard within that touch, which
// iOS requires).
#pragma once

#include <iosfwd>
#include <memory>

namespace varnok {

class World;
class PreferenceStore;

class WebPageBridge {
 public:
  // The page's calls reach the latest bridge made, while it lives.
  WebPageBridge(World& world, PreferenceStore& prefs, std::ostream& out, double fps);
  ~WebPageBridge();
  WebPageBridge(const WebPageBridge&) = delete;
  WebPageBridge& operator=(const WebPageBridge&) = delete;

  // One script line, as the headless runner reads it: 0 done, 1 quit, 2 a bad line (its
  // "error: ..." on stderr). Exported to the page as varnok_script_line.
  int scriptLine(const char* line);
  // True when the interface looks different from the last time this was asked (the page's
  // `settle` waits until it has stayed the same for a while). varnok_ui_changed.
  bool interfaceChanged();
  // Whether a point of the reference canvas holds an input field that a press would focus.
  // varnok_text_field_at.
  bool textFieldAt(double canvasX, double canvasY);
  // The tab is being hidden or left: every store with unsaved changes is written now (the main
  // loop pauses while hidden, and a hidden tab may be closed without another frame).
  void saveStores();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace varnok
