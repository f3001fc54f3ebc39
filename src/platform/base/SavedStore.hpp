// A store of the data directory that keeps its changes in memory and writes itself whole
// (atomically) when asked: what the store saver needs to pick the moment of each write.
#pragma once

#include <cstdint>

namespace varnok {

class SavedStore {
 public:
  virtual ~SavedStore() = default;

  // Grows with every change, so that a saver can tell when changes have come to rest.
  virtual uint64_t changeCount() const = 0;
  virtual bool hasUnsavedChanges() const = 0;
  // Writes the store now when it has unsaved changes; false when that write failed (the
  // changes stay pending). Never throws.
  virtual bool saveChanges() = 0;

  // While a saver looks after the store, a change asked to be saved soon only waits in memory
  // for it; without one (tests, tools) it is written at once.
  void setSavedBySaver(bool bySaver) { savedBySaver_ = bySaver; }
  bool savedBySaver() const { return savedBySaver_; }

 private:
  bool savedBySaver_ = false;
};

}  // namespace varnok
