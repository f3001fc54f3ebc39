// Reading, checking and building scene files. Checking walks the whole file (its includes
// and the prefabs of its templates too) before the world is touched, so a refused scene
// never leaves half an old or half a new scene behind.
#include "platform/engine/SceneLibrary.hpp"

#include <cctype>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

using nlohmann::json;

namespace {

// Turns scene and prefab files into world objects in two stages. On the first request for a file,
// FileReader parses it, merges its includes, reads its templates' prefabs and tries every field
// against a scratch component; planBuild then flattens the result into a list. CheckedSceneFiles
// keeps that FileDoc for the process, and buildFile replays its plan into a world on each load.
// References in fields go through a LoadContext: CheckContext answers from the file alone,
// BuildContext from the objects made so far. Plans and entries point into the parsed JSON, so a
// FileDoc has to keep its storage as long as they are used.
const char* const kRectType = "RectTransform";

// One object of a file, with where it came from, for paths and errors.
struct ObjectEntry {
  // Not owned: it points into a JSON document that the FileDoc's storage keeps alive.
  const json* doc = nullptr;
  std::string file;
  std::string path;
};

// One field of a planned object's component and the value it reads.
struct PlannedField {
  // buildFile uses this as an index into the new object's components(), so the plan and the
  // addComponent calls must keep the same order.
  size_t component;  // in the order the object's components are added
  const FieldInfo* field;
  const json* value;  // into the parsed file, or nullptr for `made`
  json made;          // a value the file gives another way (a rect's size)
};

// One object of a checked file as building needs it, everything looked up once: the objects
// of a file in the order they are made (each before its children, in file order).
struct PlannedObject {
  std::string name;
  std::string path;
  // Smaller than the object's own index, because planObject stores an object before its children;
  // buildFile can therefore look the parent up among the objects already made.
  int parent = -1;  // index in the plan, or -1 at the root
  bool active = true;
  // An empty optional means the file gave no value, and buildFile then leaves that part of the new
  // transform alone.
  std::optional<Vec3> position, rotation, scale;
  std::vector<const TypeInfo*> components;
  std::vector<PlannedField> fields;
};

// A scene or prefab file with its includes merged in: the objects by path and the
// templates it names, and once checked, the plan to build it by.
struct FileDoc {
  std::string file;
  // The front entry is the file's own root, which prepare reads for the "scene" key; those of
  // includes and template prefabs follow. The JSON sits on the heap behind shared pointers, so
  // moving a FileDoc doesn't break the pointers into it.
  std::vector<std::shared_ptr<json>> storage;  // the parsed files, kept alive
  std::vector<ObjectEntry> roots;
  std::map<std::string, ObjectEntry> byPath;
  std::map<std::string, std::string> templates;      // name → prefab path
  // Used while checking, to see which components a "#name" reference would find. Building goes by
  // `templates` instead and asks for the real template object.
  std::map<std::string, const json*> templateRoots;  // name → the prefab's root object
  std::vector<PlannedObject> plan;
  std::vector<size_t> rootsInPlan;
};

// Puts the error together from outside in, leaving out an empty `what`. A bad include list in
// a.json reads "a.json: (file): include: expected a list of prefab paths".
[[noreturn]] void refuse(const std::string& file, const std::string& path, const std::string& what,
                         const std::string& message) {
  std::string text = file + ": " + (path.empty() ? "(file)" : path);
  if (!what.empty()) text += ": " + what;
  throw SceneError(text + ": " + message);
}

bool isNumberArray(const json& v, size_t n) {
  if (!v.is_array() || v.size() != n) return false;
  for (const auto& e : v)
    if (!e.is_number()) return false;
  return true;
}

// Reads three elements without a test, so the value must have passed isNumberArray(v, 3) first.
Vec3 vec3(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

// Walks the whole tree and enters every object under its path, such as "Canvas/Panel/Title". It
// runs before the other walks, which read each child's "name" and loop over "children" without
// testing them again. `roots` is passed for the top level and is null below it, so children don't
// land in the list of roots.
void indexObjects(FileDoc& doc, const json& objects, const std::string& file,
                  const std::string& parentPath, std::vector<ObjectEntry>* roots) {
  if (!objects.is_array()) refuse(file, parentPath, "children", "expected a list of objects");
  for (const auto& o : objects) {
    if (!o.is_object() || !o.contains("name") || !o["name"].is_string())
      refuse(file, parentPath, "name", "every object needs a name");
    std::string name = o["name"].get<std::string>();
    // A slash inside a name would make "A/B" mean both one object and a child B of A.
    if (name.empty() || name.find('/') != std::string::npos)
      refuse(file, parentPath, "name", "a name is not empty and has no \"/\": \"" + name + "\"");
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ObjectEntry entry{&o, file, path};
    doc.byPath.emplace(path, entry);  // the first of same-named siblings answers the path
    if (roots) roots->push_back(entry);
    if (o.contains("children")) indexObjects(doc, o["children"], file, path, nullptr);
  }
}

// Skips malformed entries instead of refusing them, because a reference may ask about an object
// that checkObject hasn't reached yet. An object with a "rect" counts as having a RectTransform
// even when its component list doesn't name one.
std::vector<std::string> componentTypesOf(const json& o) {
  std::vector<std::string> types;
  if (o.contains("rect")) types.push_back(kRectType);
  if (o.contains("components") && o["components"].is_array())
    for (const auto& c : o["components"])
      if (c.is_object() && c.contains("type") && c["type"].is_string())
        types.push_back(c["type"].get<std::string>());
  return types;
}

// Answers references while a file is only being checked.
class CheckContext : public LoadContext {
 public:
  explicit CheckContext(const FileDoc& doc) : doc_(doc) {}
  // The null result doesn't mean failure: nothing has been made yet, so a good path has no object
  // to give. A bad path throws FieldError from find, which checkComponent reports with the field's
  // name.
  GameObject* object(const std::string& path) override {
    find(path);
    return nullptr;
  }
  Component* component(const std::string& path, const TypeInfo& wanted) override {
    const json* o = find(path);
    if (!o) return nullptr;
    for (const std::string& t : componentTypesOf(*o)) {
      const TypeInfo* type = TypeRegistry::global().find(t);
      // isA lets a derived component answer a reference to its base type, the same test
      // BuildContext makes on real components.
      if (type && type->isA(wanted)) return nullptr;
    }
    throw FieldError("\"" + path + "\" has no " + wanted.name);
  }
  bool knowsType(std::string_view typeName) const override {
    return TypeRegistry::global().find(typeName) != nullptr;
  }

 private:
  const json* find(const std::string& path) {
    // "#Can" names the template "Can" and leads to its prefab's root object; anything else is an
    // object path from the root, as indexObjects builds it.
    if (!path.empty() && path[0] == '#') {
      auto it = doc_.templateRoots.find(path.substr(1));
      if (it == doc_.templateRoots.end())
        throw FieldError("no template named \"" + path.substr(1) + "\" in this file");
      return it->second;
    }
    auto it = doc_.byPath.find(path);
    if (it == doc_.byPath.end()) throw FieldError("no object at path \"" + path + "\"");
    return it->second.doc;
  }
  const FileDoc& doc_;
};

// Answers references while a checked file is being built.
class BuildContext : public LoadContext {
 public:
  BuildContext(World& world, SceneLibrary& library, const FileDoc& doc)
      : world_(world), library_(library), doc_(doc) {}
  GameObject* object(const std::string& path) override {
    // The first use of a template builds its prefab right here, while the outer file is still
    // under construction, so World's beginConstruction and endConstruction calls can nest. The
    // check has already refused unknown template names, so at() finds its entry.
    if (!path.empty() && path[0] == '#')
      return library_.prefabTemplate(world_, doc_.templates.at(path.substr(1)));
    auto it = built.find(path);
    return it == built.end() ? nullptr : it->second;
  }
  Component* component(const std::string& path, const TypeInfo& wanted) override {
    GameObject* o = object(path);
    if (!o) return nullptr;
    for (const auto& c : o->components())
      if (c->type() && c->type()->isA(wanted)) return c.get();
    return nullptr;
  }
  bool knowsType(std::string_view typeName) const override {
    return TypeRegistry::global().find(typeName) != nullptr;
  }
  // Filled by buildFile's first pass, before any field is read; a look-up made earlier would miss
  // objects that come later in the file.
  std::map<std::string, GameObject*> built;

 private:
  World& world_;
  SceneLibrary& library_;
  const FileDoc& doc_;
};

const std::set<std::string>& objectKeys() {
  static const std::set<std::string> keys{"name", "active", "position", "rotation",  "scale",
                                          "rect", "pivot",  "children", "components"};
  return keys;
}

// Tries each field for real: the same FieldInfo::read that building uses writes into a throwaway
// component, and whatever it throws becomes a refusal naming type and field. A value that can't be
// read is thus found before the world changes.
void checkComponent(const ObjectEntry& e, const json& c, LoadContext& ctx) {
  if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
    refuse(e.file, e.path, "components", "every component needs a \"type\"");
  std::string typeName = c["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::global().find(typeName);
  if (!type) refuse(e.file, e.path, typeName, "unknown component type");
  if (!type->create)
    refuse(e.file, e.path, typeName, "offers static actions only, not a component");
  // planObject adds the RectTransform for "rect" itself, so a listed one would give the object
  // two.
  if (typeName == kRectType && e.doc->contains("rect"))
    refuse(e.file, e.path, typeName,
           "give the rect either as \"rect\" or as a component, not both");
  // This component is never added to a game object, and it is dropped when the check ends.
  std::unique_ptr<Component> scratch = type->create();
  for (const auto& [key, value] : c.items()) {
    if (key == "type") continue;
    const FieldInfo* f = type->field(key);
    if (!f) refuse(e.file, e.path, typeName + "." + key, "no such field");
    try {
      f->read(*scratch, value, ctx);
    } catch (const FieldError& err) {
      refuse(e.file, e.path, typeName + "." + key, err.what());
    } catch (const json::exception& err) {
      refuse(e.file, e.path, typeName + "." + key, err.what());
    }
  }
}

// Proves the shapes that planObject later reads without testing, so a key added here needs its
// check here before the plan may use it.
void checkObject(const ObjectEntry& e, LoadContext& ctx) {
  const json& o = *e.doc;
  for (const auto& [key, value] : o.items()) {
    if (!objectKeys().count(key)) refuse(e.file, e.path, key, "unknown key");
  }
  if (o.contains("active") && !o["active"].is_boolean())
    refuse(e.file, e.path, "active", "expected true or false");
  for (const char* key : {"position", "rotation"})
    if (o.contains(key) && !isNumberArray(o[key], 3))
      refuse(e.file, e.path, key, "expected [x, y, z]");
  // A single number is a uniform scale: planObject turns 2 into (2, 2, 2).
  if (o.contains("scale") && !isNumberArray(o["scale"], 3) && !o["scale"].is_number())
    refuse(e.file, e.path, "scale", "expected [x, y, z] or one number");
  if (o.contains("rect") && !isNumberArray(o["rect"], 4))
    refuse(e.file, e.path, "rect", "expected [x, y, width, height]");
  if (o.contains("pivot") && (!isNumberArray(o["pivot"], 2) || !o.contains("rect")))
    refuse(e.file, e.path, "pivot", "expected [x, y] beside a \"rect\"");
  // planObject calls field() on this type without a null test, so a "rect" has to be refused here
  // when the type isn't registered.
  if (o.contains("rect") && !TypeRegistry::global().find(kRectType))
    refuse(e.file, e.path, "rect", "interface rects are not registered");
  if (o.contains("components")) {
    if (!o["components"].is_array()) refuse(e.file, e.path, "components", "expected a list");
    for (const auto& c : o["components"]) checkComponent(e, c, ctx);
  }
}

}  // namespace

namespace {
// "05-game-cans.json" → 5; -1 for any other name.
int sceneIndexOfFileName(const std::string& name) {
  const std::string ext = ".json";
  // The length test comes first because the rest reads name[0] to name[2] and subtracts the
  // extension's length. The shortest accepted name has nine characters, such as "05-a.json".
  if (name.size() < 4 + ext.size() || !std::isdigit(static_cast<unsigned char>(name[0])) ||
      !std::isdigit(static_cast<unsigned char>(name[1])) || name[2] != '-' ||
      name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
    return -1;
  // Looks at the part between the dash and the extension, where a space or a second dot makes the
  // name count as no scene file.
  for (size_t i = 3; i < name.size() - ext.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (!std::isalnum(c) && c != '-' && c != '_') return -1;
  }
  return (name[0] - '0') * 10 + (name[1] - '0');
}
}  // namespace

SceneLibrary::SceneLibrary(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {
  // The resolved folder serves the cache keys; files are still opened through assetsDir_ as given.
  // If resolving fails, the given path takes its place.
  std::error_code ec;
  resolvedAssetsDir_ =
      std::filesystem::weakly_canonical(std::filesystem::absolute(assetsDir_, ec), ec);
  if (ec) resolvedAssetsDir_ = assetsDir_;
  scan();
}

// Maps build indices to files by name alone, without opening them. A clash or an unreadable folder
// is noted in scanError_, which prepare throws before looking at the index, so one clash stops
// every scene from loading, not just the two involved.
void SceneLibrary::scan() {
  std::error_code ec;
  std::filesystem::path dir = assetsDir_ / "scenes";
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    int index = sceneIndexOfFileName(name);
    if (index < 0) continue;
    // emplace keeps the first file found for an index, so `it` names that one in the message and
    // `name` the later one.
    auto [it, fresh] = scenes_.emplace(index, entry.path());
    if (!fresh)
      scanError_ = "scenes/" + it->second.filename().string() + " and scenes/" + name +
                   " both claim build index " + std::to_string(index);
  }
  if (ec) scanError_ = "cannot read " + dir.string() + ": " + ec.message();
}

std::filesystem::path SceneLibrary::sceneFile(int index) const {
  auto it = scenes_.find(index);
  return it == scenes_.end() ? std::filesystem::path() : it->second;
}

// The leading slash is refused because joining an absolute path with operator/ would drop the
// assets folder. The ".." test is on plain text, so a name like "a..b.json" is refused as well.
json SceneLibrary::readJson(const std::string& relativePath) const {
  if (relativePath.find("..") != std::string::npos ||
      (!relativePath.empty() && relativePath[0] == '/'))
    throw SceneError(relativePath + ": paths stay inside the assets folder");
  std::ifstream in(assetsDir_ / relativePath, std::ios::binary);
  if (!in) throw SceneError(relativePath + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return json::parse(text.str());
  } catch (const json::parse_error& e) {
    throw SceneError(relativePath + ": not valid JSON: " + e.what());
  }
}

// Parses the file anew on each call and runs no scene check, so a scene that prepare would refuse
// can still show its title. A missing or unparsable file gives an empty title.
std::string SceneLibrary::sceneTitle(int index) const {
  std::filesystem::path file = sceneFile(index);
  if (file.empty()) return {};
  try {
    json j = readJson("scenes/" + file.filename().string());
    return j.value("title", std::string());
  } catch (const SceneError&) {
    return {};
  }
}

namespace {

// Reads a file and its includes into one FileDoc, and checks it (and its templates' prefabs).
class FileReader {
 public:
  explicit FileReader(const SceneLibrary& library) : library_(library) {}

  // `from` and `key` name the file and the key that asked for this one, so a prefab that
  // cannot be read is reported where it was named.
  FileDoc read(const std::string& file, const std::string& from = "", const char* key = "") {
    // open_ holds the chain of files now being read. If A includes B and B includes A, the second
    // insert of A fails and the error names B, the file that asked. The erase at the end lets two
    // files include the same prefab without it counting as a loop.
    if (!open_.insert(file).second)
      refuse(from.empty() ? file : from, "", key, file + " includes itself");
    FileDoc doc;
    doc.file = file;
    std::shared_ptr<json> root;
    try {
      root = std::make_shared<json>(library_.readJson(file));
    } catch (const SceneError& e) {
      // The file asked for first has no asker to name, so its own error goes out unchanged.
      if (from.empty()) throw;
      refuse(from, "", key, e.what());
    }
    doc.storage.push_back(root);
    if (!root->is_object()) refuse(file, "", "", "expected a JSON object");
    static const std::set<std::string> fileKeys{"scene", "title", "include", "templates",
                                                "objects"};
    for (const auto& [key, value] : root->items())
      if (!fileKeys.count(key)) refuse(file, "", key, "unknown key");
    if (root->contains("objects")) indexObjects(doc, (*root)["objects"], file, "", &doc.roots);
    if (root->contains("include")) {
      const json& includes = (*root)["include"];
      if (!includes.is_array()) refuse(file, "", "include", "expected a list of prefab paths");
      for (const auto& inc : includes) {
        if (!inc.is_string()) refuse(file, "", "include", "expected a list of prefab paths");
        // The included file goes through this whole method first, so its references must resolve
        // within itself and its own includes and templates. Its objects are checked once more
        // below as part of the merged file.
        FileDoc part = read(inc.get<std::string>(), file, "include");
        doc.storage.insert(doc.storage.end(), part.storage.begin(), part.storage.end());
        // Included objects sit at the scene's root, above the scene's own objects.
        doc.roots.insert(doc.roots.end(), part.roots.begin(), part.roots.end());
        // emplace keeps the first entry, so when two includes use one template name the earlier
        // include's prefab stands, in both maps alike.
        for (const auto& [name, prefab] : part.templates) doc.templates.emplace(name, prefab);
        for (const auto& [name, r] : part.templateRoots) doc.templateRoots.emplace(name, r);
      }
      rebindIncluded(doc);
    }
    // Has to come before the check, since fields may refer to a "#name" from this list. A name
    // that an include already brought is refused here as a duplicate.
    if (root->contains("templates")) readTemplates(doc, (*root)["templates"]);
    CheckContext ctx(doc);
    for (const auto& r : doc.roots) checkTree(r, ctx);
    open_.erase(file);
    return doc;
  }

 private:
  // Builds child paths the same way as indexObjects, so errors and references use the same text
  // for an object.
  static void checkTree(const ObjectEntry& e, LoadContext& ctx) {
    checkObject(e, ctx);
    if (!e.doc->contains("children")) return;
    for (const auto& c : (*e.doc)["children"])
      checkTree({&c, e.file, e.path + "/" + c["name"].get<std::string>()}, ctx);
  }

  // Paths over the scene's own objects and the included ones together.
  static void rebindIncluded(FileDoc& doc) {
    std::map<std::string, ObjectEntry> fresh;
    for (const auto& r : doc.roots) collect(r, fresh);
    doc.byPath = std::move(fresh);
  }
  static void collect(const ObjectEntry& e, std::map<std::string, ObjectEntry>& out) {
    out.emplace(e.path, e);
    if (!e.doc->contains("children")) return;
    for (const auto& c : (*e.doc)["children"])
      collect({&c, e.file, e.path + "/" + c["name"].get<std::string>()}, out);
  }

  void readTemplates(FileDoc& doc, const json& list) {
    if (!list.is_array()) refuse(doc.file, "", "templates", "expected a list");
    for (const auto& t : list) {
      if (!t.is_object() || !t.contains("name") || !t["name"].is_string() ||
          !t.contains("prefab") || !t["prefab"].is_string())
        refuse(doc.file, "", "templates", R"(each template is {"name": ..., "prefab": ...})");
      std::string name = t["name"].get<std::string>();
      std::string prefab = t["prefab"].get<std::string>();
      // Several template names may share one prefab; it is read and checked once per reader, then
      // found here by its path.
      auto checked = checkedPrefabs_.find(prefab);
      if (checked == checkedPrefabs_.end()) {
        FileDoc p = read(prefab, doc.file, "templates");
        if (p.roots.size() != 1)
          refuse(prefab, "", "objects", "a template prefab holds exactly one root object");
        checked = checkedPrefabs_.emplace(prefab, std::move(p)).first;
      }
      if (!doc.templates.emplace(name, prefab).second)
        refuse(doc.file, "", "templates", "two templates named \"" + name + "\"");
      const FileDoc& p = checked->second;
      // templateRoots points into the prefab's JSON, and checkedPrefabs_ goes away with the
      // reader, so the FileDoc takes its own share of that storage.
      doc.storage.insert(doc.storage.end(), p.storage.begin(), p.storage.end());
      doc.templateRoots.emplace(name, p.roots[0].doc);
    }
  }

  const SceneLibrary& library_;
  // A refusal leaves its entries in here, so a reader that has thrown can't be used for another
  // try; the callers make a new FileReader for each read.
  std::set<std::string> open_;
  std::map<std::string, FileDoc> checkedPrefabs_;
};

// Flattens one object and everything below it into doc.plan, depth first. It relies on the check
// for every shape and type it reads, and must not run on an unchecked file.
void planObject(const ObjectEntry& e, int parent, FileDoc& doc) {
  const json& o = *e.doc;
  const TypeRegistry& types = TypeRegistry::global();
  PlannedObject planned;
  planned.name = o["name"].get<std::string>();
  planned.path = e.path;
  planned.parent = parent;
  planned.active = o.value("active", true);
  if (o.contains("position")) planned.position = vec3(o["position"]);
  if (o.contains("rotation")) planned.rotation = vec3(o["rotation"]);
  if (o.contains("scale")) {
    const json& k = o["scale"];
    float uniform = k.is_number() ? k.get<float>() : 1.0f;
    planned.scale = k.is_number() ? Vec3{uniform, uniform, uniform} : vec3(k);
  }
  if (o.contains("rect")) {
    // A rect of [10, 20, 300, 40] becomes position (10, 20, 0) and a "size" field of [300, 40]. It
    // replaces a "position" given beside it.
    const json& r = o["rect"];
    planned.position = Vec3{r[0].get<float>(), r[1].get<float>(), 0};
    const TypeInfo* rect = types.find(kRectType);
    // The rect comes first and so has index 0, which its two fields use below; the first listed
    // component then gets index 1.
    planned.components.push_back(rect);
    // The file has no separate [width, height] value to point to, so the pair is made here and
    // kept in the plan, with a null `value` to say so.
    planned.fields.push_back({0, rect->field("size"), nullptr, json::array({r[2], r[3]})});
    if (o.contains("pivot")) planned.fields.push_back({0, rect->field("pivot"), &o["pivot"], {}});
  }
  if (o.contains("components"))
    for (const auto& c : o["components"]) {
      const TypeInfo* type = types.find(c["type"].get<std::string>());
      size_t index = planned.components.size();
      planned.components.push_back(type);
      for (const auto& [key, value] : c.items())
        if (key != "type") planned.fields.push_back({index, type->field(key), &value, {}});
    }
  // The index is taken before the push and handed to the children. An index stays good while the
  // recursion grows doc.plan; a reference to the element might not.
  int self = static_cast<int>(doc.plan.size());
  doc.plan.push_back(std::move(planned));
  if (!o.contains("children")) return;
  for (const auto& c : o["children"])
    planObject({&c, e.file, e.path + "/" + c["name"].get<std::string>()}, self, doc);
}

// After the check: the order and the look-ups of building, made once for every later build.
void planBuild(FileDoc& doc) {
  for (const auto& r : doc.roots) {
    doc.rootsInPlan.push_back(doc.plan.size());
    planObject(r, -1, doc);
  }
}

// Builds a checked file by its plan: objects first, then fields (every path exists by then),
// then everything wakes together.
std::vector<GameObject*> buildFile(World& world, SceneLibrary& library, const FileDoc& doc,
                                   bool asTemplate) {
  world.beginConstruction();
  BuildContext ctx(world, library, doc);
  std::vector<GameObject*> made;
  made.reserve(doc.plan.size());
  for (const PlannedObject& p : doc.plan) {
    Transform* parent = p.parent < 0 ? nullptr : &made[p.parent]->transform();
    // With asTemplate, just the parentless objects become templates; their children are made as
    // ordinary objects beneath them.
    GameObject* obj =
        asTemplate && !parent ? world.createTemplate(p.name) : world.createObject(p.name, parent);
    obj->setActive(p.active);
    Transform& t = obj->transform();
    if (p.position) t.setLocalPosition(*p.position);
    if (p.rotation) t.setLocalEulerAngles(*p.rotation);
    if (p.scale) t.setLocalScale(*p.scale);
    for (const TypeInfo* type : p.components) obj->addComponent(*type);
    ctx.built.emplace(p.path, obj);  // the first of same-named siblings answers the path
    made.push_back(obj);
  }
  for (size_t i = 0; i < doc.plan.size(); ++i) {
    const auto& components = made[i]->components();
    // References inside these values go through ctx, and a "#name" among them may build another
    // prefab before the loop goes on.
    for (const PlannedField& f : doc.plan[i].fields)
      f.field->read(*components[f.component], f.value ? *f.value : f.made, ctx);
  }
  std::vector<GameObject*> roots;
  for (size_t r : doc.rootsInPlan) roots.push_back(made[r]);
  world.endConstruction(roots);
  return roots;
}

// Shares the checked file with the process-wide cache, but holds the library by reference, so the
// library must outlive it: building asks it for templates.
class PreparedFile : public PreparedScene {
 public:
  PreparedFile(SceneLibrary& library, std::shared_ptr<const FileDoc> doc)
      : library_(library), doc_(std::move(doc)) {}
  void instantiate(World& world) override { buildFile(world, library_, *doc_, false); }

 private:
  SceneLibrary& library_;
  std::shared_ptr<const FileDoc> doc_;
};

// Files read and checked once in this process, by the resolved assets folder and the path
// under it. Scene and prefab files do not change while the game runs, so a scene loaded again
// (every replay, every new runtime of a test or a benchmark) is built from the parsed form.
// Only files that passed the check are kept; a refused file is read again on the next try.
class CheckedSceneFiles {
 public:
  static CheckedSceneFiles& ofProcess() {
    static CheckedSceneFiles files;
    return files;
  }

  // The lock is let go while the file is read and planned, so a slow read doesn't hold up look-ups
  // of other files. Two threads may then read the same file; the first to store it wins and both
  // get that copy. If read throws, nothing is stored.
  template <class Read>
  std::shared_ptr<const FileDoc> get(const std::string& key, Read read) {
    {
      std::lock_guard lock(mutex_);
      auto it = docs_.find(key);
      if (it != docs_.end()) return it->second;
    }
    FileDoc checked = read();
    planBuild(checked);
    auto doc = std::make_shared<const FileDoc>(std::move(checked));
    std::lock_guard lock(mutex_);
    return docs_.emplace(key, std::move(doc)).first->second;
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const FileDoc>> docs_;
};

}  // namespace

// Normalizing makes "prefabs/./can.json" and "prefabs/can.json" share one entry.
std::string SceneLibrary::checkedFileKey(const std::string& relativePath) const {
  return (resolvedAssetsDir_ / relativePath).lexically_normal().string();
}

// Reads and checks without touching the world, which is why the parameter has no name; the objects
// appear when instantiate is called on the result.
std::unique_ptr<PreparedScene> SceneLibrary::prepare(World&, int index) {
  if (!scanError_.empty()) throw SceneError(scanError_);
  std::filesystem::path file = sceneFile(index);
  if (file.empty()) throw SceneError("no scene file for build index " + std::to_string(index));
  std::string relative = "scenes/" + file.filename().string();
  std::shared_ptr<const FileDoc> doc =
      CheckedSceneFiles::ofProcess().get(checkedFileKey(relative), [&] {
        FileDoc read = FileReader(*this).read(relative);
        const json& root = *read.storage.front();
        // The number inside the file must agree with its name: "05-game.json" has to say "scene":
        // 5. The test sits in the reader callback, so a mismatch throws before the file can be
        // cached.
        if (!root.contains("scene") || !root["scene"].is_number_integer() ||
            root["scene"].get<int>() != index)
          refuse(relative, "", "scene", "expected the build index " + std::to_string(index));
        return read;
      });
  return std::make_unique<PreparedFile>(*this, std::move(doc));
}

// Keeps two levels apart: the checked file is shared by the process, the built object is held by
// this library. The stored ObjectRef may come back null, and the template is then built again from
// the checked file.
GameObject* SceneLibrary::prefabTemplate(World& world, const std::string& prefabPath) {
  auto it = templates_.find(prefabPath);
  if (it != templates_.end()) {
    if (GameObject* cached = it->second.get()) return cached;
  }
  std::shared_ptr<const FileDoc> doc = CheckedSceneFiles::ofProcess().get(
      checkedFileKey(prefabPath), [&] { return FileReader(*this).read(prefabPath); });
  std::vector<GameObject*> roots = buildFile(world, *this, *doc, true);
  // readTemplates makes this test for prefabs named in a file's "templates"; here it also covers a
  // path handed in directly by a caller.
  if (roots.size() != 1)
    throw SceneError(prefabPath + ": a template prefab holds exactly one root object");
  world.keepAcrossLoads(*roots[0]);
  templates_[prefabPath] = roots[0];
  return roots[0];
}

}  // namespace varnok
