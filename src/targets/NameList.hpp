// The list of object names a target has already counted: it exists only from the target's first
// frame on, so a body that arrives earlier finds no list and is not counted.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/FieldCodec.hpp"

namespace varnok {

class NameList {
 public:
  // Makes the list, empty; a list that existed already is emptied.
  void create() {
    names_.clear();
    exists_ = true;
  }
  bool exists() const { return exists_; }
  // Exact, case-sensitive; false while the list does not exist.
  bool holds(const std::string& name) const;
  void add(const std::string& name) { names_.push_back(name); }
  // Removes the first entry equal to `name`, if any.
  void remove(const std::string& name);
  void clear() { names_.clear(); }
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
  bool exists_ = false;
};

// Written as the list of names, or null while the list does not exist yet.
template <>
struct FieldCodec<NameList> {
  static void read(const nlohmann::json& v, NameList& out, LoadContext&);
  static nlohmann::json write(const NameList& list);
  static void remap(NameList&, const CopyMap&) {}
};

}  // namespace varnok
