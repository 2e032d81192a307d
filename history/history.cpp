#include "history/history.h"

#include <algorithm>
#include <cstdio>

namespace verimo::history {

namespace {

// The writer compacts the file once it holds this many more entries than are
// kept, so a long session rewrites it once every few hundred results rather
// than at every one.
constexpr std::size_t compactionSlack = kept / 4;

} // namespace

History::History(std::string path, bool recording)
    : path_(std::move(path)), recording_(recording) {}

History::~History() {
    {
        std::unique_lock lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable())
        writer_.join();
}

void History::submit(Job job) {
    if (path_.empty())
        return;
    {
        std::unique_lock lock(mutex_);
        jobs_.push_back(std::move(job));
        ++submitted_;
        if (!writer_.joinable())
            writer_ = std::thread([this] { runWriter(); });
    }
    wake_.notify_one();
}

void History::runWriter() {
    Store store(path_);
    std::unique_lock lock(mutex_);
    while (true) {
        // Stopping still finishes the queue: every result handed over is
        // written before the program ends.
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty())
            return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job(store);
        lock.lock();
        ++finished_;
        done_.notify_all();
    }
}

void History::waitWritten() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = submitted_;
    done_.wait(lock, [&] { return finished_ >= target; });
}

// Runs on the writer thread after a store operation failed.
void History::storeFailed(Store& store) {
    std::unique_lock lock(mutex_);
    if (store.foreign())
        report(saidFile_, store.error());
    else
        report(saidWrite_, "the history is not saved: " + store.error());
}

// Called with mutex_ held.
void History::report(bool& said, const std::string& message) {
    if (said)
        return;
    said = true;
    std::fprintf(stderr, "verimo: %s\n", message.c_str());
}

void History::record(Entry entry) {
    if (!recording_)
        return;
    submit([this, entry](Store& store) {
        if (!store.append(entry)) {
            storeFailed(store);
            return;
        }
        if (store.entriesSeen() > kept + compactionSlack && !store.compact())
            storeFailed(store);
    });
    std::vector<Entry>& list = loaded_ ? entries_ : beforeLoad_;
    list.push_back(std::move(entry));
    if (list.size() > kept)
        list.erase(list.begin());
    if (loaded_)
        changed();
}

void History::load() {
    loaded_ = true;
    if (!recording_ || path_.empty()) {
        entries_ = std::move(beforeLoad_);
        return;
    }
    // The file then holds everything recorded so far.
    waitWritten();
    FileContent content = readFile(path_);
    if (content.status == FileContent::Status::foreign ||
        content.status == FileContent::Status::unreadable) {
        {
            std::unique_lock lock(mutex_);
            report(saidFile_, "the history starts empty: " + path_ + ": " + content.why +
                                  "; the file is left as it is");
        }
        entries_ = std::move(beforeLoad_);
        return;
    }
    entries_ = std::move(content.entries);
    // Results whose append failed (a full disk, a folder that cannot be
    // written) stay in the history of this run.
    bool lost;
    {
        std::unique_lock lock(mutex_);
        lost = saidWrite_;
    }
    if (lost)
        for (Entry& e : beforeLoad_)
            if (std::find(entries_.begin(), entries_.end(), e) == entries_.end())
                entries_.push_back(std::move(e));
    beforeLoad_.clear();
    if (entries_.size() > kept) {
        entries_.erase(entries_.begin(), entries_.end() - std::ptrdiff_t(kept));
        submit([this](Store& store) {
            if (!store.compact())
                storeFailed(store);
        });
    }
}

const std::vector<Entry>& History::entries() {
    if (!loaded_)
        load();
    return entries_;
}

void History::remove(std::vector<std::size_t> positions) {
    entries();
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    std::vector<Entry> gone;
    // From the last position down, so that the earlier ones stay in place.
    std::for_each(positions.rbegin(), positions.rend(), [&](std::size_t p) {
        if (p >= entries_.size())
            return;
        gone.push_back(entries_[p]);
        entries_.erase(entries_.begin() + std::ptrdiff_t(p));
    });
    if (gone.empty())
        return;
    if (recording_) {
        // Each removed entry takes away one equal line, the newest such, of
        // what the file holds by then.
        submit([this, gone](Store& store) {
            const bool ok = store.rewrite([&gone](std::vector<Entry> file) {
                for (const Entry& g : gone) {
                    const auto at = std::find(file.rbegin(), file.rend(), g);
                    if (at != file.rend())
                        file.erase(std::next(at).base());
                }
                return file;
            });
            if (!ok)
                storeFailed(store);
        });
    }
    changed();
}

void History::clear() {
    entries();
    entries_.clear();
    if (recording_) {
        submit([this](Store& store) {
            if (!store.rewrite([](std::vector<Entry>) { return std::vector<Entry>{}; }))
                storeFailed(store);
        });
    }
    changed();
}

int History::addListener(Listener listener) {
    listeners_[nextListener_] = std::move(listener);
    return nextListener_++;
}

void History::removeListener(int id) {
    listeners_.erase(id);
}

void History::changed() {
    // A listener may remove itself while it runs.
    const auto copy = listeners_;
    for (const auto& [id, listener] : copy)
        listener();
}

} // namespace verimo::history
