// SaveFileWriter: a queue, a worker and the wait for both to be empty.
#include "persistence/save_file_writer.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// Runs the jobs one at a time on a single worker thread, in the order they were queued. Enqueue
// starts the thread on first use and blocks while the queue is full. One mutex guards all the
// state, and one condition variable announces every change, so waiters with different conditions
// all need waking.
struct Writer {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<SaveFileWriter::Job> queue;
  size_t unfinished = 0;  // queued plus the one running
  std::vector<std::string> warnings;
  bool stopping = false;
  std::thread thread;

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [&] { return stopping || !queue.empty(); });
      // Reached with an empty queue only when stopping, so remaining jobs are run first.
      if (queue.empty()) return;
      SaveFileWriter::Job job = std::move(queue.front());
      queue.pop_front();
      // Released while the job runs, so that others can queue work meanwhile.
      lock.unlock();
      std::vector<std::string> said;
      job(said);
      lock.lock();
      for (std::string& w : said) warnings.push_back(std::move(w));
      // Lowered after the warnings are stored, so whoever returns from WaitUntilIdle finds them in
      // TakeWarnings.
      --unfinished;
      changed.notify_all();
    }
  }

  // At exit every job handed over still reaches the disk.
  ~Writer() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    changed.notify_all();
    if (thread.joinable()) thread.join();
  }
};

Writer& W() {
  static Writer w;
  return w;
}

}  // namespace

void SaveFileWriter::Enqueue(Job job) {
  Writer& w = W();
  std::unique_lock lock(w.mutex);
  w.changed.wait(lock, [&] { return w.queue.size() < kMaxPending; });
  if (!w.thread.joinable()) w.thread = std::thread([&w] { w.Run(); });
  w.queue.push_back(std::move(job));
  ++w.unfinished;
  w.changed.notify_all();
}

void SaveFileWriter::WaitUntilIdle() {
  Writer& w = W();
  std::unique_lock lock(w.mutex);
  w.changed.wait(lock, [&] { return w.unfinished == 0; });
}

std::vector<std::string> SaveFileWriter::TakeWarnings() {
  Writer& w = W();
  std::lock_guard lock(w.mutex);
  std::vector<std::string> out;
  out.swap(w.warnings);
  return out;
}

size_t SaveFileWriter::Pending() {
  Writer& w = W();
  std::lock_guard lock(w.mutex);
  return w.unfinished;
}
