/*
 * Turns the text of a change into edits, applies them to a parsed scene and writes the scene out
 * as text again. Parsing checks only the form of an edit; whether its object and keys exist shows
 * when applySceneEdit walks the scene, first by object names, then key by key through step. Edits
 * change the scene in place and in order, so a later one sees the result of an earlier one, and
 * one that throws leaves those before it applied.
 */
#include "SceneEdit.hpp"

#include <cmath>
#include <set>
#include <stdexcept>

namespace varnok::solve {

namespace {

// Empty parts are kept: "a..b" gives "a", "" and "b", which is how parseSceneEdit notices a
// doubled dot.
std::vector<std::string> splitOn(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isIndex(const std::string& key) {
  return !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
}

// Among children of the same name the first wins.
SceneJson* childNamed(SceneJson& list, const std::string& name) {
  if (!list.is_array()) return nullptr;
  for (SceneJson& o : list)
    if (o.is_object() && o.value("name", "") == name) return &o;
  return nullptr;
}

// Returns a reference into the scene itself, so what the caller assigns through it changes the
// scene. A missing key throws and is not created. An index is tested before a component type, so
// under "components" both "0" and "BoxCollider" work.
SceneJson& step(SceneJson& at, const std::string& key, const std::string& previousKey,
                const std::string& edit) {
  if (at.is_array() && isIndex(key)) {
    const size_t i = std::stoul(key);
    if (i < at.size()) return at[i];
  } else if (at.is_array() && previousKey == "components") {
    for (SceneJson& c : at)
      if (c.is_object() && c.value("type", "") == key) return c;
  } else if (at.is_object() && at.contains(key)) {
    return at[key];
  }
  throw std::invalid_argument("\"" + edit + "\": no \"" + key + "\" there");
}

// An empty array passes too and is written as "[]".
bool isPlainArray(const SceneJson& j, bool stringsSpread) {
  if (!j.is_array()) return false;
  for (const SceneJson& e : j)
    if (e.is_object() || e.is_array() || (stringsSpread && e.is_string())) return false;
  return true;
}

// Keys whose lists of names the file spreads one a line.
using SpreadKeys = std::set<std::string>;

// The caller has already written the indent or key in front of the value, so only the lines after
// the first are indented here, by two spaces a level.
void writeValue(std::string& out, const SceneJson& j, int depth, bool stringsSpread,
                const SpreadKeys& spread) {
  const std::string inner(static_cast<size_t>(depth + 1) * 2, ' ');
  const std::string outer(static_cast<size_t>(depth) * 2, ' ');
  if (j.is_object()) {
    if (j.empty()) {
      out += "{}";
      return;
    }
    out += "{\n";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!first) out += ",\n";
      first = false;
      out += inner + SceneJson(it.key()).dump() + ": ";
      // The flag reaches only the array directly under this key; arrays nested inside it are
      // written with the flag off.
      writeValue(out, it.value(), depth + 1, spread.count(it.key()) > 0, spread);
    }
    out += "\n" + outer + "}";
  } else if (isPlainArray(j, stringsSpread)) {
    out += "[";
    for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + j[i].dump();
    out += "]";
  } else if (j.is_array()) {
    out += "[\n";
    for (size_t i = 0; i < j.size(); ++i) {
      if (i) out += ",\n";
      out += inner;
      writeValue(out, j[i], depth + 1, false, spread);
    }
    out += "\n" + outer + "]";
  } else {
    out += j.dump();
  }
}

}  // namespace

SceneEdit parseSceneEdit(const std::string& text) {
  // The first "=" ends the path, so a JSON string in the value may hold further ones.
  const size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0)
    throw std::invalid_argument("\"" + text + "\" is not PATH=VALUE");
  SceneEdit edit;
  size_t pathEnd = equals;
  // In "Cans.position.1+=0.1" the "=" is at 16 and the "+" at 15, so the path is the first 15
  // characters.
  if (text[equals - 1] == '+' || text[equals - 1] == '*') {
    edit.operation = text[equals - 1];
    --pathEnd;
  }
  const std::string path = trimmed(text.substr(0, pathEnd));
  // The first dot ends the object path, so an object whose name has a dot can't be addressed.
  // "Basket0/Net0.components.BoxCollider.size.0" gives two names and four keys.
  const size_t dot = path.find('.');
  if (dot == std::string::npos || dot == 0)
    throw std::invalid_argument("\"" + text + "\" names no key of an object");
  edit.objectPath = splitOn(path.substr(0, dot), '/');
  edit.keys = splitOn(path.substr(dot + 1), '.');
  for (const std::string& k : edit.keys)
    if (k.empty()) throw std::invalid_argument("\"" + text + "\" has an empty key");
  // With exceptions off, bad JSON comes back as a discarded value, so the error can quote the
  // whole edit.
  edit.value = SceneJson::parse(trimmed(text.substr(equals + 1)), nullptr, false);
  if (edit.value.is_discarded())
    throw std::invalid_argument("\"" + text + "\": the value is not JSON");
  if (edit.operation != '=' && !edit.value.is_number())
    throw std::invalid_argument("\"" + text + "\": += and *= take a number");
  return edit;
}

std::vector<SceneEdit> parseSceneEdits(const std::string& text) {
  std::vector<SceneEdit> edits;
  for (const std::string& part : splitOn(text, ';'))
    if (!trimmed(part).empty()) edits.push_back(parseSceneEdit(trimmed(part)));
  return edits;
}

void applySceneEdit(SceneJson& scene, const SceneEdit& edit) {
  std::string named;
  SceneJson* at = nullptr;
  SceneJson* list = scene.contains("objects") ? &scene["objects"] : nullptr;
  for (const std::string& name : edit.objectPath) {
    named += (named.empty() ? "" : "/") + name;
    at = list ? childNamed(*list, name) : nullptr;
    if (!at) throw std::invalid_argument("no object \"" + named + "\" in the scene");
    // An object without children leaves null here, which fails only if the path has another name.
    list = at->contains("children") ? &(*at)["children"] : nullptr;
  }
  std::string previous;
  for (const std::string& key : edit.keys) {
    at = &step(*at, key, previous, named + "." + key);
    previous = key;
  }
  if (edit.operation == '=') {
    *at = edit.value;
    return;
  }
  if (!at->is_number()) throw std::invalid_argument(named + ": " + at->dump() + " is not a number");
  // The result is stored as a double: an integer 2 raised by 1 is written as 3.0.
  const double now = at->get<double>(), by = edit.value.get<double>();
  // Four decimals, as the scene files write their figures.
  *at = std::round((edit.operation == '+' ? now + by : now * by) * 1e4) / 1e4;
}

std::string sceneText(const SceneJson& scene, const std::string& layoutOf) {
  // Some files spread a list of names over lines, one a line, under some keys; the rest keep it on
  // one.
  SpreadKeys spread;
  // Each match sits on the quote that closes a key, with the line break four characters on. If the
  // first thing after that break is a quote, the list starts with a string and the key is noted.
  // Keys are noted by name alone, so one spread list spreads the lists of names under that key
  // throughout the scene.
  for (size_t at = layoutOf.find("\": [\n"); at != std::string::npos;
       at = layoutOf.find("\": [\n", at + 1)) {
    const size_t next = layoutOf.find_first_not_of(" \n", at + 4);
    const size_t keyStart = layoutOf.rfind('"', at - 1);
    if (next != std::string::npos && layoutOf[next] == '"' && keyStart != std::string::npos)
      spread.insert(layoutOf.substr(keyStart + 1, at - keyStart - 1));
  }
  std::string out;
  writeValue(out, scene, 0, false, spread);
  return out + "\n";
}

}  // namespace varnok::solve
