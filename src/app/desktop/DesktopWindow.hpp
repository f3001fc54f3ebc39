// The game's window: SDL2 video with an OpenGL ES 3.0 context, portrait 540 x 960 unless told
// otherwise, resizable, optionally full screen, with vsync when the display offers it.
#pragma once

#include <stdexcept>
#include <string>

struct SDL_Window;

namespace varnok {

// The window cannot be made (no display, no GL ES 3): main says so and how to run headless.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowSettings {
  int width = 540, height = 960;
  bool fullscreen = false;
  bool vsync = true;  // off for scripted runs, which go as fast as they can
  std::string title = "Varnok";
  std::string iconFile;  // an SVG or PNG shown by the window manager; none when empty or unreadable
  std::string graphicsQuality = "auto";  // the graphics_quality setting: auto, low, medium or high
};

class DesktopWindow {
 public:
  explicit DesktopWindow(const WindowSettings& settings);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Size in pixels of what is drawn, and in the units of pointer positions (they differ on
  // high-density screens).
  void drawableSize(int& width, int& height) const;
  void windowSize(int& width, int& height) const;
  void toggleFullscreen();
  void swap();
  bool hasVsync() const { return vsync_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
};

}  // namespace varnok
