// Filling the stand-in leaderboard screen. Rows are filled through the child-by-index lookup
// that every list of the game uses, so the row template's child order is this screen's contract.
#include "platform/gameservices/PlatformLeaderboardScreen.hpp"

#include <map>

#include "platform/Services.hpp"

#include "platform/base/DebugLog.hpp"
#include "platform/engine/ExtensionFunction.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

namespace {

constexpr float kBoardRowGap = 10;

// Rows stack downward from the top edge of the content, one row height and a gap apart.
Vec3 boardRowPosition(const GameObject& content, const GameObject& row, size_t index) {
  const auto* area = content.getComponent<RectTransform>();
  const auto* rect = row.getComponent<RectTransform>();
  float areaHeight = area ? area->size.y : 0;
  float rowHeight = rect ? rect->size.y : 0;
  float top = areaHeight / 2 - rowHeight / 2;
  return {0, top - static_cast<float>(index) * (rowHeight + kBoardRowGap), 0};
}

}  // namespace

void PlatformLeaderboardScreen::Awake() { current_ = this; }

void PlatformLeaderboardScreen::open(const std::vector<PlatformLeaderboardRow>& rows) {
  for (const ObjectRef& row : rows_) world().destroy(row.get());
  rows_.clear();

  GameObject* pattern = rowTemplate.get();
  GameObject* parent = content.get();
  if (!pattern || !parent) {
    if (!rows.empty()) debugLog("leaderboard screen: no row template or content, rows not shown");
  } else {
    for (const PlatformLeaderboardRow& row : rows) {
      GameObject* copy = world().instantiate(*pattern, &parent->transform());
      copy->setActive(true);
      copy->setName(row.title);
      copy->transform().setLocalPosition(boardRowPosition(*parent, *copy, rows_.size()));
      if (Label* title = ExtensionFunction::GetComponentInChildren<Label>(copy, 0))
        title->text = row.title;
      if (Label* value = ExtensionFunction::GetComponentInChildren<Label>(copy, 1))
        value->text = row.value;
      rows_.push_back(copy);
    }
  }
  if (GameObject* empty = emptyState.get()) empty->setActive(rows.empty());
  if (Label* says = emptyText.get()) says->text = rows.empty() ? noScoresText() : "";
  if (GameObject* shown = panel.get()) shown->setActive(true);
}

// The platform speaks the device's language, not the game's.
std::string PlatformLeaderboardScreen::noScoresText() {
  static const std::map<std::string, std::string, std::less<>> texts = {
      {"Turkish", "Henüz skor yok"},
      {"Spanish", "Aún no hay puntuaciones"},
      {"Greek", "Δεν υπάρχουν ακόμη βαθμολογίες"},
      {"Romanian", "Încă nu există scoruri"},
  };
  auto it = texts.find(Services::get().device.languageName);
  return it == texts.end() ? "No scores yet" : it->second;
}

void PlatformLeaderboardScreen::actionClose() {
  if (GameObject* shown = panel.get()) shown->setActive(false);
}

}  // namespace varnok
