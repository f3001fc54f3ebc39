// How a field's value is read from a scene file, written to the state dump, and copied into
// a template's copy (references into the original are moved to the copy).
#pragma once

#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/ParamValue.hpp"

namespace varnok {

class GameObject;
class World;
class Component;
struct TypeInfo;

// A field value that does not fit; the loader adds the file, the object path and the field.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Resolves references while a scene or prefab is read. While only checking, the answers
// are nullptr, but a reference that could not be resolved still throws FieldError.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual GameObject* object(const std::string& path) = 0;
  virtual Component* component(const std::string& path, const TypeInfo& wanted) = 0;
  virtual bool knowsType(std::string_view typeName) const = 0;
};

// Original object (by serial) to its copy, while a template is copied.
class CopyMap {
 public:
  virtual ~CopyMap() = default;
  virtual GameObject* copyOf(const GameObject& original) const = 0;
  virtual Component* copyOf(const Component& original) const = 0;
};

// A named operation bound in scene data: `object/Component.method` with an optional argument.
struct HandlerRef {
  ObjectRef target;
  std::string typeName;
  std::string method;
  nlohmann::json arg;  // null when the handler takes none
  bool isSet() const { return !method.empty(); }
};

// From the root down, one name a level: "Canvas/Friends/List/Row". Where siblings share a name,
// the second and later ones carry "#K", K from 1 ("Row#1", "Row#2"); unique names carry nothing.
std::string objectPath(const GameObject& object);
// The object an objectPath names in `world`, or null when there is none.
GameObject* objectAtPath(const World& world, const std::string& path);
template <class C>
const TypeInfo* registeredType();
// Default names of enumeration values; a game enum specialises this to be read by name.
template <class E>
struct EnumNames;

template <class M, class Enable = void>
struct FieldCodec;

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_arithmetic_v<M> && !std::is_same_v<M, bool>>> {
  static void read(const nlohmann::json& v, M& out, LoadContext&) {
    if constexpr (std::is_integral_v<M>) {
      if (!v.is_number_integer()) throw FieldError("expected an integer, got " + v.dump());
      if (!integerFits<M>(v)) throw FieldError("integer out of range: " + v.dump());
    } else if (!v.is_number()) {
      throw FieldError("expected a number, got " + v.dump());
    }
    out = v.get<M>();
  }
  static nlohmann::json write(const M& v) { return v; }
  static void remap(M&, const CopyMap&) {}
};

template <>
struct FieldCodec<bool> {
  static void read(const nlohmann::json& v, bool& out, LoadContext&) {
    if (!v.is_boolean()) throw FieldError("expected true or false, got " + v.dump());
    out = v.get<bool>();
  }
  static nlohmann::json write(bool v) { return v; }
  static void remap(bool&, const CopyMap&) {}
};

template <>
struct FieldCodec<std::string> {
  static void read(const nlohmann::json& v, std::string& out, LoadContext&) {
    if (!v.is_string()) throw FieldError("expected a text, got " + v.dump());
    out = v.get<std::string>();
  }
  static nlohmann::json write(const std::string& v) { return v; }
  static void remap(std::string&, const CopyMap&) {}
};

namespace detail {
inline std::vector<float> numbers(const nlohmann::json& v, size_t minCount, size_t maxCount,
                                  const char* what) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
    throw FieldError(std::string("expected ") + what + ", got " + v.dump());
  std::vector<float> out;
  for (const auto& e : v) {
    if (!e.is_number()) throw FieldError(std::string("expected ") + what + ", got " + v.dump());
    out.push_back(e.get<float>());
  }
  return out;
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
  static void read(const nlohmann::json& v, Vec2& out, LoadContext&) {
    auto n = detail::numbers(v, 2, 2, "[x, y]");
    out = {n[0], n[1]};
  }
  static nlohmann::json write(Vec2 v) { return {v.x, v.y}; }
  static void remap(Vec2&, const CopyMap&) {}
};

template <>
struct FieldCodec<Vec3> {
  static void read(const nlohmann::json& v, Vec3& out, LoadContext&) {
    auto n = detail::numbers(v, 3, 3, "[x, y, z]");
    out = {n[0], n[1], n[2]};
  }
  static nlohmann::json write(Vec3 v) { return {v.x, v.y, v.z}; }
  static void remap(Vec3&, const CopyMap&) {}
};

template <>
struct FieldCodec<Color> {
  // [r, g, b] or [r, g, b, a] from 0 to 1, or "#rrggbb" / "#rrggbbaa".
  static void read(const nlohmann::json& v, Color& out, LoadContext&);
  static nlohmann::json write(Color c) { return {c.r, c.g, c.b, c.a}; }
  static void remap(Color&, const CopyMap&) {}
};

template <>
struct FieldCodec<ObjectRef> {
  // A path from the file's root ("Hoop/Net"), "#Name" for a template, or null.
  static void read(const nlohmann::json& v, ObjectRef& out, LoadContext& ctx);
  static nlohmann::json write(const ObjectRef& r);
  static void remap(ObjectRef& r, const CopyMap& map);
};

Component* readComponentRef(const nlohmann::json& v, const TypeInfo* wanted, LoadContext& ctx);

template <class C>
struct FieldCodec<Handle<C>, std::enable_if_t<!std::is_same_v<C, GameObject>>> {
  static void read(const nlohmann::json& v, Handle<C>& out, LoadContext& ctx) {
    out = static_cast<C*>(readComponentRef(v, registeredType<C>(), ctx));
  }
  static nlohmann::json write(const Handle<C>& r) {
    C* c = r.get();
    return c ? nlohmann::json(objectPath(static_cast<const Component&>(*c).gameObject()))
             : nlohmann::json(nullptr);
  }
  static void remap(Handle<C>& r, const CopyMap& map) {
    if (C* c = r.get()) {
      if (Component* copy = map.copyOf(*c)) r = static_cast<C*>(copy);
    }
  }
};

template <class M>
GameObject* referencedObject(const M&) {
  return nullptr;
}
inline GameObject* referencedObject(const ObjectRef& r) { return r.get(); }
template <class C>
GameObject* referencedObject(const Handle<C>& r) {
  C* c = r.get();
  return c ? &static_cast<const Component&>(*c).gameObject() : nullptr;
}

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void read(const nlohmann::json& v, E& out, LoadContext&) {
    if (v.is_string()) {
      for (const auto& [value, name] : EnumNames<E>::list())
        if (v.get<std::string>() == name) {
          out = value;
          return;
        }
      throw FieldError("unknown name " + v.dump());
    }
    if (!v.is_number_integer()) throw FieldError("expected a name, got " + v.dump());
    out = static_cast<E>(v.get<int>());
  }
  static nlohmann::json write(E e) {
    for (const auto& [value, name] : EnumNames<E>::list())
      if (value == e) return name;
    return static_cast<int>(e);
  }
  static void remap(E&, const CopyMap&) {}
};

template <>
struct FieldCodec<HandlerRef> {
  // { "target": path, "handler": "Type.method", "arg": value }
  static void read(const nlohmann::json& v, HandlerRef& out, LoadContext& ctx);
  static nlohmann::json write(const HandlerRef& h);
  static void remap(HandlerRef& h, const CopyMap& map) {
    FieldCodec<ObjectRef>::remap(h.target, map);
  }
};

template <class X>
struct FieldCodec<std::vector<X>> {
  static void read(const nlohmann::json& v, std::vector<X>& out, LoadContext& ctx) {
    if (!v.is_array()) throw FieldError("expected a list, got " + v.dump());
    out.clear();
    for (size_t i = 0; i < v.size(); ++i) {
      X item{};
      try {
        FieldCodec<X>::read(v[i], item, ctx);
      } catch (const FieldError& e) {
        throw FieldError("item " + std::to_string(i) + ": " + e.what());
      }
      out.push_back(std::move(item));
    }
  }
  static nlohmann::json write(const std::vector<X>& list) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& x : list) a.push_back(FieldCodec<X>::write(x));
    return a;
  }
  static void remap(std::vector<X>& list, const CopyMap& map) {
    for (auto& x : list) FieldCodec<X>::remap(x, map);
  }
};

}  // namespace varnok
