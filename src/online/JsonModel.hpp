// Maps server replies onto the plain model records by member name. A member that is missing or
// null keeps its default; one of the wrong type makes the whole reply unreadable.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace varnok::jsonmodel {

using json = nlohmann::json;

// A reply that is JSON but not of the shape its model expects.
class ShapeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The member, or nullptr when it is missing or null.
inline const json* member(const json& object, const char* name) {
  auto it = object.find(name);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

inline void read(const json& object, const char* name, std::string& out) {
  const json* v = member(object, name);
  if (!v) return;
  if (!v->is_string()) throw ShapeError(std::string(name) + " is not a text");
  out = v->get<std::string>();
}

inline void read(const json& object, const char* name, std::optional<std::string>& out) {
  if (!member(object, name)) return;
  std::string text;
  read(object, name, text);
  out = std::move(text);
}

inline void read(const json& object, const char* name, int& out) {
  const json* v = member(object, name);
  if (!v) return;
  bool fits = v->is_number_unsigned() ? v->get<uint64_t>() <= INT32_MAX
                                      : v->is_number_integer() && v->get<int64_t>() >= INT32_MIN &&
                                            v->get<int64_t>() <= INT32_MAX;
  if (!fits) throw ShapeError(std::string(name) + " is not a 32-bit integer");
  out = v->get<int>();
}

// Whole or fractional; a number beyond float range (1e39) would read as infinity, so it makes the
// reply unreadable like any other member out of range.
inline void read(const json& object, const char* name, float& out) {
  const json* v = member(object, name);
  if (!v) return;
  if (!v->is_number()) throw ShapeError(std::string(name) + " is not a number");
  double value = v->get<double>();
  if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max())))
    throw ShapeError(std::string(name) + " is beyond the range of a float");
  out = static_cast<float>(value);
}

inline void read(const json& object, const char* name, bool& out) {
  const json* v = member(object, name);
  if (!v) return;
  if (!v->is_boolean()) throw ShapeError(std::string(name) + " is not a flag");
  out = v->get<bool>();
}

// A nested record: each model type offers readModel(const json&, Model&).
template <class M>
void readObject(const json& object, const char* name, M& out, bool required) {
  const json* v = member(object, name);
  if (!v) {
    if (required) throw ShapeError(std::string(name) + " is missing");
    return;
  }
  if (!v->is_object()) throw ShapeError(std::string(name) + " is not an object");
  readModel(*v, out);
}

template <class M>
void readList(const json& object, const char* name, std::vector<M>& out, bool required) {
  const json* v = member(object, name);
  if (!v) {
    if (required) throw ShapeError(std::string(name) + " is missing");
    return;
  }
  if (!v->is_array()) throw ShapeError(std::string(name) + " is not a list");
  out.clear();
  for (const json& item : *v) {
    if (!item.is_object())
      throw ShapeError(std::string(name) + " holds something that is not an object");
    M m;
    readModel(item, m);
    out.push_back(std::move(m));
  }
}

// The record a reply body maps onto, or nullopt when the body is not JSON of its shape.
template <class M>
std::optional<M> createFromJson(std::string_view text) {
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  M m;
  try {
    readModel(j, m);
  } catch (const ShapeError&) {
    return std::nullopt;
  }
  return m;
}

}  // namespace varnok::jsonmodel
