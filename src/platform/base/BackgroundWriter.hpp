// Writes the data directory's files on a thread of their own, so that a frame never waits for the
// disk (an atomic replacement costs two fsyncs: milliseconds on a phone's flash). Jobs run in the
// order they were posted; a replacement of a file still waiting in the queue is dropped when a
// newer one of the same file comes, since only the newest bytes matter. What a job reports back
// (its error, or an empty text) is handed to its `done` on the thread that calls deliver().
// In the browser there are no threads: each job runs at once, inside post().
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace varnok {

class BackgroundWriter {
 public:
  // The work of a job, run on the writer's thread: returns an empty text, or why it failed.
  using Work = std::function<std::string()>;
  // Told how the job went, on the thread that calls deliver().
  using Done = std::function<void(const std::string& error)>;

  BackgroundWriter() = default;
  ~BackgroundWriter();  // finishes every job posted; their `done` is not called any more
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Queues the work. With a key, a job of the same key that has not begun yet is dropped (its
  // `done` is never called): the newer one stands for both.
  void post(Work work, Done done = {}, std::string key = {});

  // Waits until every job posted so far has run, then delivers their results.
  void finish();

  // Calls the `done` of the jobs that have run since the last call, in their order.
  void deliver();

  // Jobs posted and not yet run, for the tests.
  std::size_t waiting() const;

 private:
  struct Job {
    Work work;
    Done done;
    std::string key;
  };
  struct Result {
    Done done;
    std::string error;
  };
  mutable std::mutex mutex_;
  std::vector<Result> results_;
#ifndef __EMSCRIPTEN__
  void run();

  std::condition_variable wake_;      // a job came, or the writer is to stop
  std::condition_variable finished_;  // a job has run
  std::deque<Job> jobs_;
  bool busy_ = false;  // a job is running outside the lock
  bool stopping_ = false;
  std::thread thread_;  // started with the first job
#endif
};

}  // namespace varnok
