// The RIFF header and the samples, little-endian whatever the machine, as the format wants.
// Nothing but the header fields every reader needs.
#include "platform/audio/WavFile.hpp"

#include <string_view>

namespace varnok {

namespace {

void put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void tag(std::vector<uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

std::vector<uint8_t> wavFile(const SoundBuffer& sound) {
  std::vector<int16_t> pcm = sound.toPcm16();
  auto dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  tag(out, "RIFF");
  put(out, 36 + dataBytes, 4);
  tag(out, "WAVE");
  tag(out, "fmt ");
  put(out, 16, 4);  // size of the format block
  put(out, 1, 2);   // PCM
  put(out, 1, 2);   // mono
  put(out, SoundBuffer::kRate, 4);
  put(out, SoundBuffer::kRate * 2, 4);  // bytes a second
  put(out, 2, 2);                       // bytes a frame
  put(out, 16, 2);                      // bits a sample
  tag(out, "data");
  put(out, dataBytes, 4);
  for (int16_t s : pcm) put(out, static_cast<uint16_t>(s), 2);
  return out;
}

}  // namespace varnok
