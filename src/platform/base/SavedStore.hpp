// A store of the data directory that keeps its changes in memory and writes itself whole
// (atomically) when asked: what the store saver needs to pick the moment of each write.
#pragma once

#include <cstdint>

#include "platform/base/BackgroundWriter.hpp"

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
  // The same write posted to the writer, so the caller does not wait for the disk: the changes
  // count as saved at once and become unsaved again when the writer delivers a failure. A store
  // that cannot hand its write over writes it here and now.
  virtual void saveChangesWith(BackgroundWriter& writer) {
    (void)writer;
    saveChanges();
  }

  // While a saver looks after the store, a change asked to be saved soon only waits in memory
  // for it; without one (tests, tools) it is written at once.
  // A saver that lets the store go has finished its writer's jobs first.
  void setSavedBySaver(bool bySaver) {
    savedBySaver_ = bySaver;
    if (!bySaver) postedTo_ = nullptr;
  }
  bool savedBySaver() const { return savedBySaver_; }

 protected:
  // A write posted to a writer may still be waiting: one the store then makes itself must come
  // after it, or the file could go back to the older bytes.
  void notePosted(BackgroundWriter& writer) { postedTo_ = &writer; }
  void waitForPostedWrite() {
    if (BackgroundWriter* writer = postedTo_) {
      postedTo_ = nullptr;
      writer->finish();
    }
  }

 private:
  bool savedBySaver_ = false;
  BackgroundWriter* postedTo_ = nullptr;
};

}  // namespace varnok
