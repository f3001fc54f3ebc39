// Clips pass from waiting to in-making to made under one lock; the synthesis itself runs
// outside it, so a sound that asks for a waiting clip never waits for another one.
#include "platform/audio/ClipMaker.hpp"

#include <algorithm>

#include "platform/audio/ClipRecipes.hpp"
#include "platform/audio/WavFile.hpp"

namespace varnok {

namespace {

// The menus' click and the tune come first: the first screens play them.
std::deque<std::string> clipsInMakingOrder() {
  std::deque<std::string> order;
  for (const char* first : {"menu", "music"}) order.push_back(first);
  for (const std::string& name : synthesizedClipNames())
    if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
  return order;
}

ClipMaker::Wav wavOfClip(const std::string& name) { return wavFile(synthesizeClip(name)); }

}  // namespace

ClipMaker::ClipMaker() : waiting_(clipsInMakingOrder()) {}

std::optional<std::string> ClipMaker::claimNext() {
  std::lock_guard lock(mutex_);
  if (waiting_.empty()) return std::nullopt;
  std::string name = std::move(waiting_.front());
  waiting_.pop_front();
  inMaking_.push_back(name);
  return name;
}

bool ClipMaker::makeNext() {
  std::optional<std::string> name = claimNext();
  if (!name) return false;
  Wav wav = wavOfClip(*name);
  {
    std::lock_guard lock(mutex_);
    std::erase(inMaking_, *name);
    made_.emplace(*name, std::move(wav));
  }
  finished_.notify_all();
  return true;
}

ClipMaker::Wav ClipMaker::waitFor(const std::string& name, std::unique_lock<std::mutex>& lock) {
  finished_.wait(lock, [&] { return made_.count(name) != 0; });
  Wav wav = std::move(made_.at(name));
  made_.erase(name);
  return wav;
}

std::optional<ClipMaker::Wav> ClipMaker::take(const std::string& name) {
  std::unique_lock lock(mutex_);
  if (auto it = made_.find(name); it != made_.end()) {
    Wav wav = std::move(it->second);
    made_.erase(it);
    return wav;
  }
  // Begun in the background: it is nearer its end than a fresh start would be.
  if (std::find(inMaking_.begin(), inMaking_.end(), name) != inMaking_.end())
    return waitFor(name, lock);
  auto it = std::find(waiting_.begin(), waiting_.end(), name);
  if (it == waiting_.end()) return std::nullopt;
  waiting_.erase(it);
  lock.unlock();
  return wavOfClip(name);
}

std::vector<std::pair<std::string, ClipMaker::Wav>> ClipMaker::takeMade() {
  std::lock_guard lock(mutex_);
  std::vector<std::pair<std::string, Wav>> out;
  for (auto& [name, wav] : made_) out.emplace_back(name, std::move(wav));
  made_.clear();
  return out;
}

size_t ClipMaker::left() const {
  std::lock_guard lock(mutex_);
  return waiting_.size() + inMaking_.size() + made_.size();
}

}  // namespace varnok
