// A sound asset as scene data names it: the clip's asset name, or nothing. Backends load the
// asset by that name; the null backend only writes the name down.
#pragma once

#include <string>

#include "platform/engine/FieldCodec.hpp"

namespace varnok {

struct AudioClip {
  std::string name;

  bool isSet() const { return !name.empty(); }
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

// A clip is written in a scene file as its asset name, or null for none.
template <>
struct FieldCodec<AudioClip> {
  static void read(const nlohmann::json& v, AudioClip& out, LoadContext&) {
    if (v.is_null()) {
      out = {};
      return;
    }
    if (!v.is_string()) throw FieldError("expected a clip name or null, got " + v.dump());
    out.name = v.get<std::string>();
  }
  static nlohmann::json write(const AudioClip& c) {
    return c.isSet() ? nlohmann::json(c.name) : nlohmann::json(nullptr);
  }
  static void remap(AudioClip&, const CopyMap&) {}
};

}  // namespace varnok
