#pragma once
// The history of calculations: every result of equals, in memory for the
// display's recall and the history window, and in the history file
// (history/store.h) so that it outlives the program, a crash included.
//
// Everything here is called on the user-interface thread. The file is
// written by one writer thread of its own, because a flush to the disk can
// block: record hands the entry over and returns, and whoever must know that
// it is on the disk (the end of the result slide) calls waitWritten, which
// normally returns at once. The file is read on the first call of entries,
// never at start-up. A file that is not ours is never touched; a file that
// cannot be written leaves the history working in memory; either is said once
// on standard error.

#include "history/store.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace verimo::history {

class History {
public:
    // path: the history file, empty for a history in memory only. recording
    // false (the setting 历史记录 = 关): nothing is recorded, read or written.
    History(std::string path, bool recording);
    // Waits for the writes handed over, then ends the writer thread.
    ~History();
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    bool recording() const { return recording_; }
    const std::string& path() const { return path_; }

    // Records one result: in memory at once (when the file has been read), in
    // the file on the writer thread.
    void record(Entry entry);
    // Returns once every write handed over so far has reached the disk or
    // failed.
    void waitWritten();

    // The entries, oldest first, at most `kept`. Reads the file on the first
    // call.
    const std::vector<Entry>& entries();
    bool loaded() const { return loaded_; }

    // Removes the entries at these positions of entries(), and the same
    // entries from the file (also when another program wrote the file since).
    void remove(std::vector<std::size_t> positions);
    // Removes every entry, from the file too.
    void clear();

    // Runs after every change of entries() that was made here.
    using Listener = std::function<void()>;
    int addListener(Listener listener);
    void removeListener(int id);

private:
    using Job = std::function<void(Store&)>;
    void submit(Job job);
    void runWriter();
    void load();
    void changed();
    void report(bool& said, const std::string& message);
    void storeFailed(Store& store);

    const std::string path_;
    const bool recording_;
    bool loaded_ = false;
    std::vector<Entry> entries_;
    // Recorded before the file was read; the history of this run when the
    // file turns out to be unusable.
    std::vector<Entry> beforeLoad_;
    std::map<int, Listener> listeners_;
    int nextListener_ = 0;

    // The writer thread and its queue; started with the first job.
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> jobs_;
    std::uint64_t submitted_ = 0, finished_ = 0;
    bool stopping_ = false;
    std::thread writer_;
    // What has been said on standard error; guarded by mutex_.
    bool saidFile_ = false, saidWrite_ = false;
};

} // namespace verimo::history
