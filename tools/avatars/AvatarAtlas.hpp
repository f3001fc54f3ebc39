// The avatar atlas as files: char-00.svg to char-48.svg, picture n being avatar number n, under
// the art folder's Char/atlasChar (the names the online screens ask for).
#pragma once

#include <filesystem>
#include <string>

namespace varnok::avatars {

// "char-07.svg" for avatar 7.
std::string atlasFileName(int n);

// Writes every avatar of the atlas into dir (created if missing). Returns "" on success, else
// what could not be written.
std::string writeAtlas(const std::filesystem::path& dir);

}  // namespace varnok::avatars
