// The registry of component types: for each, its factory, its fields and its named operations.
// A component describes itself once; the scene loader, copies, the state dump and the
// headless runner's `call` all work from that description.
#pragma once

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.hpp"
#include "platform/engine/ParamValue.hpp"

namespace varnok {

// Turns C++ member and function pointers into descriptions that work on JSON values at run time.
// The registry creates a TypeInfo, stores it, then passes a TypeBuilder to the type's own describe
// function, which appends entries whose lambdas hide the concrete type. Users later find the
// TypeInfo by name or by C++ type and call those lambdas, which cast the Component back.
// Registration order matters, because the pointer to a base is looked up once, when the derived
// type is added.
class Component;

// A named operation. Static actions take no component.
struct MethodInfo {
  std::string name;
  std::vector<ParamKind> params;
  bool isStatic = false;
  // What argument i would have to be, or nullptr when the value fits: the rule `call` applies.
  std::function<const char*(size_t i, const nlohmann::json& v)> mismatch;
  // Throws ArgumentError when an argument does not fit its parameter.
  std::function<void(Component*, const std::vector<nlohmann::json>&)> call;
};

// The functions cast the component to the type that declared the field without checking, so pass
// only objects of that type or one derived from it.
struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
  std::function<nlohmann::json(const Component&)> write;
  std::function<void(const Component&, Component&, const CopyMap&)> copy;
  // The object a reference field points at (nullptr for other fields or an empty reference).
  std::function<GameObject*(const Component&)> referenced;
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // empty for classes of static actions
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // Whether the class (or a base below Component) has an Update or a FixedUpdate of its own:
  // the world calls only those, every frame and every physics step.
  bool updates = true;
  bool fixedUpdates = true;

  const FieldInfo* field(std::string_view fieldName) const;
  const MethodInfo* method(std::string_view methodName) const;
  bool isA(std::string_view typeName) const;
  bool isA(const TypeInfo& other) const { return isA(other.name); }
};

class TypeRegistry;

namespace detail {
template <class A>
using Bare = std::remove_cvref_t<A>;

// Works on the bare type, so a const std::string& parameter counts as a text.
template <class A>
constexpr ParamKind paramKindOf() {
  using B = Bare<A>;
  // Must come before the integral test: bool is an integral type too and would be reported as Int.
  if constexpr (std::is_same_v<B, bool>) return ParamKind::Bool;
  else if constexpr (std::is_integral_v<B>) return ParamKind::Int;
  else if constexpr (std::is_floating_point_v<B>) return ParamKind::Float;
  else {
    static_assert(std::is_same_v<B, std::string>, "operations take numbers, flags or texts");
    return ParamKind::Text;
  }
}

template <class A>
Bare<A> argumentAs(const nlohmann::json& v, size_t position) {
  if (const char* wanted = paramMismatch<A>(v))
    throw ArgumentError("argument " + std::to_string(position + 1) + " should be " + wanted +
                        ", not " + v.dump());
  return paramValue<A>(v);
}

// What argument `position` of an operation taking A... would have to be, or nullptr when it fits.
template <class... A>
const char* argumentMismatch(size_t position, const nlohmann::json& v) {
  using Rule = const char* (*)(const nlohmann::json&);
  static constexpr std::array<Rule, sizeof...(A)> rules{&paramMismatch<A>...};
  return position < rules.size() ? rules[position](v) : "no argument";
}

// The count must match exactly. Default arguments are not part of a function pointer's type, so
// callers have to supply those as well.
template <class... A>
void checkArgumentCount(const std::vector<nlohmann::json>& args) {
  if (args.size() != sizeof...(A))
    throw ArgumentError("takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                        std::to_string(args.size()));
}
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M>
  TypeBuilder& field(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](Component& c, const nlohmann::json& v, LoadContext& ctx) {
      FieldCodec<M>::read(v, static_cast<T&>(c).*member, ctx);
    };
    f.write = [member](const Component& c) {
      return FieldCodec<M>::write(static_cast<const T&>(c).*member);
    };
    f.copy = [member](const Component& from, Component& to, const CopyMap& map) {
      // Works on a local copy, so that remap can redirect references to the copied objects without
      // touching the source.
      M value = static_cast<const T&>(from).*member;
      FieldCodec<M>::remap(value, map);
      static_cast<T&>(to).*member = std::move(value);
    };
    f.referenced = [member](const Component& c) {
      return referencedObject(static_cast<const T&>(c).*member);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& method(std::string name, R (T::*fn)(A...)) {
    MethodInfo m;
    m.name = std::move(name);
    m.params = {detail::paramKindOf<A>()...};
    m.mismatch = &detail::argumentMismatch<A...>;
    m.call = [fn](Component* self, const std::vector<nlohmann::json>& args) {
      detail::checkArgumentCount<A...>(args);
      // Every argument is converted before the call, so a bad one changes nothing.
      invokeMember(static_cast<T&>(*self), fn, args, std::index_sequence_for<A...>{});
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& method(std::string name, R (T::*fn)(A...) const) {
    MethodInfo m;
    m.name = std::move(name);
    m.params = {detail::paramKindOf<A>()...};
    m.mismatch = &detail::argumentMismatch<A...>;
    m.call = [fn](Component* self, const std::vector<nlohmann::json>& args) {
      detail::checkArgumentCount<A...>(args);
      invokeConstMember(static_cast<const T&>(*self), fn, args, std::index_sequence_for<A...>{});
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& action(std::string name, R (*fn)(A...)) {
    MethodInfo m;
    m.name = std::move(name);
    m.params = {detail::paramKindOf<A>()...};
    m.mismatch = &detail::argumentMismatch<A...>;
    m.isStatic = true;
    m.call = [fn](Component*, const std::vector<nlohmann::json>& args) {
      detail::checkArgumentCount<A...>(args);
      invokeStatic(fn, args, std::index_sequence_for<A...>{});
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  TypeInfo& info() { return info_; }

 private:
  template <class R, class... A, size_t... I>
  static void invokeMember(T& target, R (T::*fn)(A...), const std::vector<nlohmann::json>& args,
                           std::index_sequence<I...>) {
    (target.*fn)(detail::argumentAs<A>(args[I], I)...);
  }
  template <class R, class... A, size_t... I>
  static void invokeConstMember(const T& target, R (T::*fn)(A...) const,
                                const std::vector<nlohmann::json>& args,
                                std::index_sequence<I...>) {
    (target.*fn)(detail::argumentAs<A>(args[I], I)...);
  }
  template <class R, class... A, size_t... I>
  static void invokeStatic(R (*fn)(A...), const std::vector<nlohmann::json>& args,
                           std::index_sequence<I...>) {
    fn(detail::argumentAs<A>(args[I], I)...);
  }
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  static TypeRegistry& global();

  // Registers component type T (once; a repeat returns the first registration) and runs
  // T::describe. Base, when given, must be registered already; its fields and operations
  // are inherited.
  template <class T, class Base = void>
  TypeInfo& add(const std::string& name) {
    if (TypeInfo* existing = findMutable(name)) return *existing;
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    if constexpr (!std::is_void_v<Base>) info->base = of<Base>();
    if constexpr (!std::is_abstract_v<T>) info->create = [] { return std::make_unique<T>(); };
    // A class that declares no hook of its own names Component's through its own scope.
    info->updates = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    info->fixedUpdates = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    TypeInfo& ref = store(std::move(info), std::type_index(typeid(T)));
    TypeBuilder<T> builder(ref);
    T::describe(builder);
    return ref;
  }
  // A class that only offers static actions (no component to place in a scene).
  template <class T>
  TypeInfo& addStatic(const std::string& name) {
    if (TypeInfo* existing = findMutable(name)) return *existing;
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    TypeInfo& ref = store(std::move(info), std::type_index(typeid(T)));
    TypeBuilder<T> builder(ref);
    T::describe(builder);
    return ref;
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* typeOf(const Component& c) const;
  template <class T>
  const TypeInfo* of() const {
    auto it = byType_.find(std::type_index(typeid(T)));
    return it == byType_.end() ? nullptr : it->second;
  }
  std::vector<const TypeInfo*> all() const;

 private:
  TypeInfo* findMutable(std::string_view name);
  TypeInfo& store(std::unique_ptr<TypeInfo> info, std::type_index type);
  // Owns the descriptions. std::less<> lets find() take a string_view without building a string.
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class C>
const TypeInfo* registeredType() {
  return TypeRegistry::global().of<C>();
}

}  // namespace varnok
