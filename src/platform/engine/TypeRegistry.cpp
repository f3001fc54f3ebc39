// Lookup of registered component types by name and by C++ type.
// Fields and operations of a base type are found through the chain of bases.
#include "platform/engine/TypeRegistry.hpp"

#include "platform/engine/Component.hpp"

namespace varnok {

// Searches from the derived type towards its bases, so a derived field hides a base field of the
// same name. The pointer leads into the fields vector and may dangle once more fields are added.
const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& f : t->fields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view methodName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& m : t->methods)
      if (m.name == methodName) return &m;
  return nullptr;
}

bool TypeInfo::isA(std::string_view typeName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t->name == typeName) return true;
  return false;
}

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

TypeInfo* TypeRegistry::findMutable(std::string_view name) {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

// Matches the exact type only; a registered base does not stand in for an unregistered class.
const TypeInfo* TypeRegistry::typeOf(const Component& c) const {
  auto it = byType_.find(std::type_index(typeid(c)));
  return it == byType_.end() ? nullptr : it->second;
}

// Comes out sorted by name, the order of the map.
std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : byName_) out.push_back(info.get());
  return out;
}

// byName_ owns the info and byType_ only points at it; moving the unique_ptr leaves the address
// unchanged. Callers look the name up first, because replacing an entry would free an info still
// pointed at.
TypeInfo& TypeRegistry::store(std::unique_ptr<TypeInfo> info, std::type_index type) {
  TypeInfo& ref = *info;
  byType_[type] = &ref;
  byName_[ref.name] = std::move(info);
  return ref;
}

}  // namespace varnok
