// The events of the settings as the endpoints use them: finding one by number, kind or list
// position, their reply models, and opening and reporting event games.
#pragma once

#include <cstdint>
#include <vector>

#include "endpoints/Models.hpp"
#include "endpoints/ServerContext.hpp"
#include "rules/EventCalendar.hpp"

namespace varnok::server {

const EventDefinition* eventById(const ServerSettings& settings, int id);
const EventDefinition* eventByKind(const ServerSettings& settings, int kind);
bool anyEventRunning(const ServerSettings& settings, std::int64_t now);
const std::string& eventTitle(const ServerSettings& settings, int id, Language language);

constexpr int kTeamEventKind = 14;

// Kinds whose games the game plays at once on the device (reported with wsEventGameEnd); the
// other kinds get a game in the player's my-games list (reported with wsGameEnd).
bool playsOnDevice(int kind);

Json eventModel(Call& call, const EventDefinition& event);

// Opens an event game for the caller: counts it against the period's allowance and, unless
// asMyGamesRow is false, puts it in the my-games list. Throws Refusal when no game may start.
Json openEventGame(Call& call, const EventDefinition& event, int flagSent, bool asMyGamesRow);

// Records the result of an event game of the my-games list (wsGameEnd of a solo duel).
GameEndFigures reportEventGameRow(Call& call, const Duel& duel, const Totals& totals);

// True while the player may open another game of the event in this period.
bool anotherGameAllowed(const EventDefinition& event, const EventPhase& phase,
                        const EventStanding& standing);

}  // namespace varnok::server
