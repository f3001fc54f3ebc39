// The game run in a real window for screenshot tests: on the test process's own Xvfb when it is
// installed (else SDL's offscreen driver, on Mesa either way), driven by a script, its PNG read
// back, and the colours of canvas regions measured the way a player's eye would judge them.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/desktop/VirtualDisplay.hpp"
#include "platform/base/TestSupport.hpp"
#include "platform/engine/Math.hpp"
#include "platform/gfx/Mat4.hpp"
#include "platform/ui/RectTransform.hpp"

extern char** environ;

namespace varnok::windowtest {

// Where the screenshots of a test run are kept (scripts/screenshots copies them to docs/).
inline std::filesystem::path screenshotDir() {
  // Beside src/ in the build tree of the executable under test.
  std::filesystem::path dir =
      std::filesystem::path(VARNOK_EXECUTABLE).parent_path().parent_path() / "screenshots";
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct Rgb {
  float r = 0, g = 0, b = 0;
  float luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

class Screenshot {
 public:
  explicit Screenshot(const std::filesystem::path& png) {
    if (SDL_Surface* loaded = IMG_Load(png.c_str())) {
      image_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Screenshot() {
    if (image_) SDL_FreeSurface(image_);
  }
  Screenshot(const Screenshot&) = delete;
  Screenshot& operator=(const Screenshot&) = delete;

  bool loaded() const { return image_ != nullptr; }
  int width() const { return image_->w; }
  int height() const { return image_->h; }

  Rgb pixel(int x, int y) const {
    x = std::clamp(x, 0, image_->w - 1);
    y = std::clamp(y, 0, image_->h - 1);
    const auto* p = static_cast<const uint8_t*>(image_->pixels) + y * image_->pitch + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  }
  // The window shows the whole canvas (its shape is the canvas's), so canvas pixels map
  // straight onto it, y flipped.
  Rgb atCanvas(Vec2 c) const {
    return pixel(static_cast<int>(c.x / kCanvasWidth * static_cast<float>(image_->w)),
                 static_cast<int>((1 - c.y / kCanvasHeight) * static_cast<float>(image_->h)));
  }
  // The mean colour of a canvas rectangle given by its centre and size.
  Rgb mean(Vec2 centre, Vec2 size) const {
    Rgb sum;
    int n = 0;
    for (float y = centre.y - size.y / 2; y <= centre.y + size.y / 2; y += 4)
      for (float x = centre.x - size.x / 2; x <= centre.x + size.x / 2; x += 4, ++n) {
        Rgb p = atCanvas({x, y});
        sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b};
      }
    return {sum.r / static_cast<float>(n), sum.g / static_cast<float>(n),
            sum.b / static_cast<float>(n)};
  }
  // Share of the rectangle's pixels that are nearly white (text drawn on a coloured ground).
  float whiteShare(Vec2 centre, Vec2 size) const {
    int white = 0, n = 0;
    for (float y = centre.y - size.y / 2; y <= centre.y + size.y / 2; y += 2)
      for (float x = centre.x - size.x / 2; x <= centre.x + size.x / 2; x += 2, ++n) {
        Rgb p = atCanvas({x, y});
        if (p.r > 0.85f && p.g > 0.85f && p.b > 0.85f) ++white;
      }
    return static_cast<float>(white) / static_cast<float>(n);
  }
  // How many different colours (at 4 bits a channel) the frame holds: a blank frame has one.
  size_t colours() const {
    std::vector<bool> seen(4096);
    size_t count = 0;
    for (int y = 0; y < image_->h; y += 2)
      for (int x = 0; x < image_->w; x += 2) {
        Rgb p = pixel(x, y);
        size_t key = static_cast<size_t>(p.r * 15.99f) << 8 |
                     static_cast<size_t>(p.g * 15.99f) << 4 | static_cast<size_t>(p.b * 15.99f);
        if (!seen[key]) seen[key] = true, ++count;
      }
    return count;
  }

 private:
  SDL_Surface* image_ = nullptr;
};

struct WindowRun {
  int status = -1;
  std::string errors;
  std::vector<nlohmann::json> dumps;
  std::unique_ptr<Screenshot> shot;
};

// How a run reaches a display: the virtual one (Xvfb, or SDL's offscreen driver without it),
// none at all (X11 with no DISPLAY), or nothing chosen on a machine without a screen (no
// DISPLAY, no SDL driver named, no sound device: SDL's own fallbacks decide).
enum class Display { virtualScreen, none, noneAndNothingChosen };

// Runs the game windowed with a data directory of its own, no server and no VARNOK_* settings;
// `arguments` follow the executable.
inline WindowRun runWindowed(const platformtest::TempDir& dir, const std::string& arguments,
                             Display display = Display::virtualScreen) {
  std::string command = "env -u SDL_VIDEODRIVER";
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    if (entry.rfind("VARNOK_", 0) == 0)
      command += " -u " + quoted(entry.substr(0, entry.find('=')));
  }
  if (display == Display::none) command += " -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11";
  if (display == Display::noneAndNothingChosen)
    command += " -u DISPLAY -u WAYLAND_DISPLAY -u SDL_AUDIODRIVER";
  else command += " SDL_AUDIODRIVER=dummy";
  if (display == Display::virtualScreen) {
    if (!VirtualDisplay::installed()) {
      command += " SDL_VIDEODRIVER=offscreen";
    } else if (VirtualDisplay& screen = VirtualDisplay::shared(); screen.running()) {
      command += " DISPLAY=" + screen.name();
    } else {
      WindowRun failed;
      failed.errors = "test: " + screen.why();
      return failed;
    }
  }
  command += " " + quoted(VARNOK_EXECUTABLE) + " --data-dir " + quoted((dir / "data").string()) +
             " --service-uri http://127.0.0.1:9/webservice52.asmx/ " + arguments + " >" +
             quoted((dir / "out.txt").string()) + " 2>" + quoted((dir / "err.txt").string());
  int raw = std::system(command.c_str());
  WindowRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.errors = platformtest::readFile(dir / "err.txt");
  for (const std::string& line : platformtest::splitLines(platformtest::readFile(dir / "out.txt")))
    if (!line.empty() && line[0] == '{') run.dumps.push_back(nlohmann::json::parse(line));
  return run;
}

// Plays `script` in a 540 x 960 window and keeps a PNG of the frame shown `after` seconds into
// the script as screenshots/<name>.png.
inline WindowRun playInWindow(const platformtest::TempDir& dir, const std::string& name,
                              const std::string& script, double after) {
  platformtest::writeFile(dir / "script.txt", script);
  std::filesystem::path png = screenshotDir() / (name + ".png");
  std::filesystem::remove(png);
  WindowRun run = runWindowed(dir, "--window --script " + quoted((dir / "script.txt").string()) +
                                       " --screenshot " + quoted(png.string()) + " --after " +
                                       std::to_string(after));
  run.shot = std::make_unique<Screenshot>(png);
  return run;
}

// Where a world point appears on the canvas, seen by the camera of a scene file.
inline Vec2 onCanvas(const nlohmann::json& scene, Vec3 world) {
  for (const auto& o : scene["objects"]) {
    if (o.value("name", "") != "Main Camera") continue;
    auto v3 = [](const nlohmann::json& a) {
      return Vec3{a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
    };
    float fov = 60;
    for (const auto& c : o["components"])
      if (c["type"] == "Camera") fov = c.value("fov", 60.0f);
    Mat4 viewProjection = Mat4::perspective(fov, kCanvasWidth / kCanvasHeight, 0.1f, 500) *
                          Mat4::view(v3(o["position"]), Quat::euler(v3(o["rotation"])));
    Vec3 ndc = viewProjection.project(world);
    return {(ndc.x + 1) / 2 * kCanvasWidth, (ndc.y + 1) / 2 * kCanvasHeight};
  }
  return {-1, -1};
}

}  // namespace varnok::windowtest
