// Field values that need the world: references by path, colours, handler bindings.
// Paths are written back from the scene root so the state dump can name them.
#include "platform/engine/FieldCodec.hpp"

#include <cstdlib>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/engine/World.hpp"

namespace varnok {

namespace {

// Turns JSON values into object references, component references, colours and handler bindings,
// and turns references and bindings back into JSON. Writing names a target by walking up its
// parents, with same-named siblings told apart by their order; objectAtPath walks down the same
// steps, so both sides must number siblings alike. Reading leaves path lookup to the LoadContext
// and reports a value that does not fit by throwing FieldError. Since a step's number comes from
// the current sibling order, adding, removing or reordering siblings can change an object's path.
const std::vector<Transform*>& siblingsOf(const GameObject& object) {
  const Transform* parent = object.transform().parent();
  return parent ? parent->children() : object.world().rootTransforms();
}

// One step of a path: the name, with "#K" on the K-th later sibling of the same name, so that
// each of several rows built from one template has a path of its own.
std::string pathStep(const GameObject& object) {
  int earlier = 0;
  for (const Transform* t : siblingsOf(object)) {
    // Stopping at the object itself counts only the siblings before it: the third "Row" has two
    // earlier ones and becomes "Row#2", the first stays plain "Row".
    if (&t->gameObject() == &object) break;
    if (t->gameObject().name() == object.name()) ++earlier;
  }
  return earlier == 0 ? object.name() : object.name() + "#" + std::to_string(earlier);
}

// "Row#2" as the name "Row" and the index 2; a name without a well-formed "#K" is index 0.
std::pair<std::string, int> splitPathStep(const std::string& step) {
  size_t hash = step.rfind('#');
  // The suffix must be one to three digits without a leading zero, which also keeps std::stoi
  // below in range. "Row#", "Row#0" and "Row#1000" all stay whole names with index 0.
  if (hash == std::string::npos || hash + 1 == step.size() || hash + 4 < step.size() ||
      step.find_first_not_of("0123456789", hash + 1) != std::string::npos || step[hash + 1] == '0')
    return {step, 0};
  return {step.substr(0, hash), std::stoi(step.substr(hash + 1))};
}

Transform* stepAmong(const std::vector<Transform*>& siblings, const std::string& step) {
  auto [name, index] = splitPathStep(step);
  // The index drops only when the name matches, because && stops early. For "Row#2" two rows pass
  // by and the third is returned. This numbered reading wins over an object literally named
  // "Row#2".
  for (Transform* t : siblings)
    if (t->gameObject().name() == name && index-- == 0) return t;
  // An object whose own name ends in "#K".
  for (Transform* t : siblings)
    if (t->gameObject().name() == step) return t;
  return nullptr;
}

}  // namespace

std::string objectPath(const GameObject& object) {
  std::string path = pathStep(object);
  // Each parent's step goes in front, so the path grows from the leaf up to the root.
  for (const Transform* p = object.transform().parent(); p; p = p->parent())
    path = pathStep(p->gameObject()) + "/" + path;
  return path;
}

GameObject* objectAtPath(const World& world, const std::string& path) {
  const std::vector<Transform*>* level = &world.rootTransforms();
  Transform* at = nullptr;
  size_t from = 0;
  while (true) {
    size_t slash = path.find('/', from);
    at = stepAmong(
        *level, path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
    if (!at) return nullptr;
    // The last step has no slash after it, so the object found there is the answer; otherwise its
    // children become the next level.
    if (slash == std::string::npos) return &at->gameObject();
    level = &at->children();
    from = slash + 1;
  }
}

void FieldCodec<Color>::read(const nlohmann::json& v, Color& out, LoadContext&) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
               s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) throw FieldError("expected a colour like \"#ff8800\", got " + v.dump());
    // Reads two hex digits at the given offset: in "#ff8800" offset 3 gives 88, which is 136, or
    // about 0.533 after dividing by 255. Without an eighth and ninth character alpha is 1.
    auto channel = [&](size_t at) {
      return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
    return;
  }
  auto n = detail::numbers(v, 3, 4, "[r, g, b] or [r, g, b, a]");
  for (float x : n)
    if (x < 0 || x > 1) throw FieldError("colour channels go from 0 to 1, got " + v.dump());
  out = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

void FieldCodec<ObjectRef>::read(const nlohmann::json& v, ObjectRef& out, LoadContext& ctx) {
  if (v.is_null()) {
    out = nullptr;
    return;
  }
  if (!v.is_string()) throw FieldError("expected an object path, got " + v.dump());
  out = ctx.object(v.get<std::string>());
}

nlohmann::json FieldCodec<ObjectRef>::write(const ObjectRef& r) {
  GameObject* o = r.get();
  return o ? nlohmann::json(objectPath(*o)) : nlohmann::json(nullptr);
}

void FieldCodec<ObjectRef>::remap(ObjectRef& r, const CopyMap& map) {
  if (GameObject* o = r.get()) {
    // A target that has no copy in the map lies outside the copied objects, so the reference keeps
    // pointing at it.
    if (GameObject* copy = map.copyOf(*o)) r = copy;
  }
}

Component* readComponentRef(const nlohmann::json& v, const TypeInfo* wanted, LoadContext& ctx) {
  // Null is accepted before the type is looked at, so an empty reference loads even when its
  // component type is not registered.
  if (v.is_null()) return nullptr;
  if (!v.is_string()) throw FieldError("expected an object path, got " + v.dump());
  if (!wanted) throw FieldError("refers to a component type that is not registered");
  return ctx.component(v.get<std::string>(), *wanted);
}

void FieldCodec<HandlerRef>::read(const nlohmann::json& v, HandlerRef& out, LoadContext& ctx) {
  if (v.is_null()) {
    out = {};
    return;
  }
  if (!v.is_object() || !v.contains("handler") || !v["handler"].is_string())
    throw FieldError(R"(expected {"target": path, "handler": "Type.method", "arg": value})");
  const std::string handler = v["handler"].get<std::string>();
  // The first dot splits the text, so any later dot belongs to the method name.
  size_t dot = handler.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == handler.size())
    throw FieldError("handler should read Type.method, got \"" + handler + "\"");
  out.typeName = handler.substr(0, dot);
  out.method = handler.substr(dot + 1);
  // A missing "arg" and an explicit null both end up as null, and count as no argument below.
  out.arg = v.value("arg", nlohmann::json());
  const TypeInfo* type = TypeRegistry::global().find(out.typeName);
  if (!type) throw FieldError("handler type " + out.typeName + " is not registered");
  const MethodInfo* m = type->method(out.method);
  if (!m) throw FieldError(out.typeName + " has no operation " + out.method);
  size_t given = out.arg.is_null() ? 0 : 1;
  // At most one argument can be given, so an operation with two or more parameters is always
  // refused here. Past this check params[0] exists whenever an argument was given.
  if (m->params.size() != given)
    throw FieldError(handler + " takes " + std::to_string(m->params.size()) + " argument(s)");
  if (given) {
    if (m->mismatch(0, out.arg))
      throw FieldError(handler + " takes " + paramKindName(m->params[0]) + ", not " +
                       out.arg.dump());
  }
  // A static operation needs no object, so a "target" in the data is ignored.
  if (m->isStatic) {
    out.target = nullptr;
    return;
  }
  if (!v.contains("target") || !v["target"].is_string())
    throw FieldError(handler + " needs a \"target\" object");
  Component* target = ctx.component(v["target"].get<std::string>(), *type);
  // The context may answer null when it is only checking, so a null component here is not an
  // error.
  out.target = target ? &target->gameObject() : nullptr;
}

nlohmann::json FieldCodec<HandlerRef>::write(const HandlerRef& h) {
  if (!h.isSet()) return nullptr;
  nlohmann::json j{{"handler", h.typeName + "." + h.method}};
  // The target is left out when the handle resolves to nothing, as for a static operation or a
  // destroyed object.
  if (GameObject* o = h.target.get()) j["target"] = objectPath(*o);
  if (!h.arg.is_null()) j["arg"] = h.arg;
  return j;
}

}  // namespace varnok
