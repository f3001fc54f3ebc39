// Lookups and the scene-file form of a target's counted names.
// The lists stay short (one entry per counted object of a game), so a plain scan is enough.
#include "targets/NameList.hpp"

#include <algorithm>

namespace varnok {

bool NameList::holds(const std::string& name) const {
  return exists_ && std::find(names_.begin(), names_.end(), name) != names_.end();
}

void NameList::remove(const std::string& name) {
  auto it = std::find(names_.begin(), names_.end(), name);
  if (it != names_.end()) names_.erase(it);
}

void FieldCodec<NameList>::read(const nlohmann::json& v, NameList& out, LoadContext&) {
  if (v.is_null()) {
    out = NameList();
    return;
  }
  if (!v.is_array()) throw FieldError("expected a list of names or null, got " + v.dump());
  NameList list;
  list.create();
  for (const auto& entry : v) {
    if (!entry.is_string()) throw FieldError("expected a name, got " + entry.dump());
    list.add(entry.get<std::string>());
  }
  out = std::move(list);
}

nlohmann::json FieldCodec<NameList>::write(const NameList& list) {
  if (!list.exists()) return nullptr;
  return list.names();
}

}  // namespace varnok
