// One writer thread and its queue, or the inline writer of the browser build.
#include "platform/base/BackgroundWriter.hpp"

#include <algorithm>

namespace varnok {

namespace {

// Runs posted jobs one at a time and keeps each result until deliver() hands it to its callback.
// On the desktop post() queues under the mutex and wakes run(), which takes the front job, works
// unlocked and stores the result; the browser build does the work inside post(). Exceptions from
// the work become error text here, since one escaping run() would terminate the process.
std::string runGuarded(const BackgroundWriter::Work& work) {
  try {
    return work();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace

#ifdef __EMSCRIPTEN__

BackgroundWriter::~BackgroundWriter() = default;

void BackgroundWriter::post(Work work, Done done, std::string) {
  std::string error = runGuarded(work);
  std::lock_guard lock(mutex_);
  results_.push_back({std::move(done), std::move(error)});
}

void BackgroundWriter::finish() { deliver(); }

std::size_t BackgroundWriter::waiting() const { return 0; }

#else

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so that run() cannot test its condition, miss the wake-up and then sleep
    // on while join() waits for it.
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void BackgroundWriter::post(Work work, Done done, std::string key) {
  {
    std::lock_guard lock(mutex_);
    if (!key.empty())
      jobs_.erase(std::remove_if(jobs_.begin(), jobs_.end(),
                                 [&](const Job& job) { return job.key == key; }),
                  jobs_.end());
    jobs_.push_back({std::move(work), std::move(done), std::move(key)});
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

// Jobs left when the writer is told to stop still run: nothing posted is lost.
void BackgroundWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // Unlocked so that post() need not wait for the work; busy_ tells finish() that an empty queue
    // still has a job under way.
    lock.unlock();
    std::string error = runGuarded(job.work);
    lock.lock();
    busy_ = false;
    results_.push_back({std::move(job.done), std::move(error)});
    finished_.notify_all();
  }
}

void BackgroundWriter::finish() {
  {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return jobs_.empty() && !busy_; });
  }
  deliver();
}

std::size_t BackgroundWriter::waiting() const {
  std::lock_guard lock(mutex_);
  return jobs_.size() + (busy_ ? 1 : 0);
}

#endif

void BackgroundWriter::deliver() {
  std::vector<Result> results;
  {
    std::lock_guard lock(mutex_);
    results.swap(results_);
  }
  // The callbacks run after the lock is released, so one may call post() without deadlocking.
  for (Result& result : results)
    if (result.done) result.done(result.error);
}

}  // namespace varnok
