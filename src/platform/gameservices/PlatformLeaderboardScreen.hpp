// The game-services platform's leaderboard screen as our local stand-in draws it: one row per
// leaderboard and per achievement reported, copied from a row template under a content object.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

struct PlatformLeaderboardRow {
  std::string title;  // the leaderboard or achievement identifier
  std::string value;  // the best score, or the progress ("100%")
  friend bool operator==(const PlatformLeaderboardRow&, const PlatformLeaderboardRow&) = default;
};

class PlatformLeaderboardScreen : public Component {
 public:
  ObjectRef panel;          // shown by open, hidden by actionClose
  ObjectRef content;        // the rows' parent
  ObjectRef rowTemplate;    // child 0: label with the title, child 1: label with the value
  ObjectRef emptyState;     // optional: shown instead of rows when nothing was reported
  Handle<Label> emptyText;  // optional: says so, in the device's language as a platform does

  // The screen the platform opens: the one that woke last and still exists.
  static PlatformLeaderboardScreen* current() { return current_.get(); }

  void Awake() override;

  // Replaces the rows (the screen owns them) and shows the panel.
  void open(const std::vector<PlatformLeaderboardRow>& rows);
  void actionClose();

  const std::vector<ObjectRef>& rowObjects() const { return rows_; }

  static void describe(TypeBuilder<PlatformLeaderboardScreen>& t) {
    t.field("panel", &PlatformLeaderboardScreen::panel)
        .field("content", &PlatformLeaderboardScreen::content)
        .field("rowTemplate", &PlatformLeaderboardScreen::rowTemplate)
        .field("emptyState", &PlatformLeaderboardScreen::emptyState)
        .field("emptyText", &PlatformLeaderboardScreen::emptyText)
        .method("actionClose", &PlatformLeaderboardScreen::actionClose);
  }

 private:
  static std::string noScoresText();
#define PLATFORMLEADERBOARDSCREEN_STATICS(X) X(Handle<PlatformLeaderboardScreen>, current_, )
  VARNOK_STATIC_STATE(PLATFORMLEADERBOARDSCREEN_STATICS)
  std::vector<ObjectRef> rows_;
};

}  // namespace varnok
