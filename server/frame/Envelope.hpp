// The reply envelope of every endpoint: one JSON object with "data" (the endpoint's model) and
// "error" (the error model). A success carries an empty error object, an error the endpoint's
// empty data, so a reader that maps members by name never meets a null where it expects a record.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "frame/Refusal.hpp"

namespace varnok::server {

using Json = nlohmann::ordered_json;

enum class DataShape { object, list };

std::string successReply(const Json& data);
std::string errorReply(const ErrorTexts& error, DataShape shape);

// The SuccessModel of the write endpoints.
Json successModel(int result, const std::string& message);

}  // namespace varnok::server
