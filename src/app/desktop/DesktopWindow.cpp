// Window and context creation in the order SDL wants: attributes before the window, the
// context after it. On X11 the context comes through EGL, as on phones.
#include "app/desktop/DesktopWindow.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <string_view>

#include "platform/base/DebugLog.hpp"
#include "platform/base/QuietStderr.hpp"

namespace varnok {

namespace {

std::string sdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// The icon the window manager shows in its task bar and switcher; a window without one still works.
void setWindowIcon(SDL_Window* window, const std::string& file) {
  if (file.empty()) return;
  constexpr int kIconPixels = 128;
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, kIconPixels, kIconPixels) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!icon) {
    debugLog("no window icon from " + file + ": " + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// SDL falls back to its offscreen driver when no display answers: the game would then run unseen
// for ever. Only a driver the player chose (SDL_VIDEODRIVER) may be one without a screen.
void initVideo() {
  int status = 0;
  {
    QuietStderr probing;  // display libraries complain on stderr before SDL gives up on them
    status = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  if (status != 0) throw WindowError(sdlError("no display"));
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  bool screenless =
      driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
  if (screenless && !(chosen && *chosen)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw WindowError("no display (neither DISPLAY nor WAYLAND_DISPLAY reaches one)");
  }
}

}  // namespace

DesktopWindow::DesktopWindow(const WindowSettings& settings) {
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  initVideo();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  int width = settings.width, height = settings.height;
  if (settings.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Made at the screen's size from the start: without a window manager (a virtual display)
    // the full-screen flag alone leaves the drawing surface at the window's first size.
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) width = desktop.w, height = desktop.h;
  }
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width, height, flags);
  if (!window_) {
    std::string why = sdlError("the window does not open");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw WindowError(why);
  }
  setWindowIcon(window_, settings.iconFile);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    std::string why = sdlError("no OpenGL ES 3.0 context");
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw WindowError(why);
  }
  vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
}

DesktopWindow::~DesktopWindow() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void DesktopWindow::drawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

void DesktopWindow::windowSize(int& width, int& height) const {
  SDL_GetWindowSize(window_, &width, &height);
}

void DesktopWindow::toggleFullscreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_DisplayMode desktop;
  if (!full && SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &desktop) == 0)
    SDL_SetWindowSize(window_, desktop.w,
                      desktop.h);  // as at creation, for a display without a window manager
}

void DesktopWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace varnok
