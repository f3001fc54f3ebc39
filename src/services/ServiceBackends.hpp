// Picks the game-services and analytics backends of a run: here always the local stand-ins,
// which keep their files in the data directory, and reads the platform's identifiers.
#pragma once

#include <filesystem>

namespace varnok {

class Config;

// gameservices.json under `dataDir`, analytics.jsonl under `stateDir`; GameServiceIds from
// `config`.
void installLocalServiceBackends(const std::filesystem::path& dataDir,
                                 const std::filesystem::path& stateDir, const Config& config);
// Back to the recording null backends, so nothing writes into a data directory that is gone.
void removeServiceBackends();

}  // namespace varnok
