#pragma once
// The history file: every result of equals, one entry a line, kept across
// restarts and crashes. Qt-free; the history (history/history.h) keeps the
// entries in memory and runs these file operations on its writer thread.
//
// File format, UTF-8 text, lines ending in "\n":
//
//   verimo-history 1
//   <time> TAB <angle mode> TAB <expression> TAB <result>
//   ...
//
// The first line names the format and its version. Every other line is one
// entry, oldest first: the time in UTC as 2026-12-18T22:15:03.123Z, the angle
// mode ("角度制" or "弧度制"), the expression as it stood in the display and
// the result text. In the last three fields a backslash is written "\\", a
// tab "\t", a line feed "\n" and a carriage return "\r"; no other escape
// exists. A line that does not read as an entry, such as the torn last line
// of a write cut short by a crash, is skipped and the rest kept.
//
// Writers take the lock on the companion file "history.lock" and append whole
// lines with O_APPEND; a rewrite (compaction, delete, clear) takes the same
// lock, writes "history.new" and renames it over the file, so a reader never
// finds a half-written file in place. Readers take no lock.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verimo::history {

struct Entry {
    std::string time;      // UTC, see currentTime
    std::string angleMode; // "角度制" or "弧度制"
    std::string expression;
    std::string result;

    bool operator==(const Entry&) const = default;
};

// The newest entries kept; compaction drops the older ones.
constexpr std::size_t kept = 1000;
// The first line of every history file.
constexpr std::string_view versionLine = "verimo-history 1";

// The current time in the file's form.
std::string currentTime();

// One entry as its line, "\n" included.
std::string encodeLine(const Entry& entry);
// One line without its "\n"; nullopt when it is not an entry.
std::optional<Entry> decodeLine(std::string_view line);

struct FileContent {
    enum class Status {
        missing, // no file yet: an empty history
        ok,
        foreign,    // not a history file of this format; leave it alone
        unreadable, // the file exists but cannot be read
    };
    Status status = Status::missing;
    std::vector<Entry> entries;
    std::size_t skippedLines = 0;
    std::string why; // for foreign and unreadable: what is wrong, for people
};

// Reads the text of a history file. Lines that are not entries are skipped;
// an empty text is an empty history.
FileContent parseFile(std::string_view text);
// Reads the file at path.
FileContent readFile(const std::string& path);

// $XDG_DATA_HOME/verimo/history, with ~/.local/share as the default of
// $XDG_DATA_HOME (a relative value is ignored, as the XDG rules ask); empty
// when neither it nor $HOME is set.
std::string defaultPath();

// The file operations on one history file. One Store is used by one thread at
// a time; several Stores, in this process or others, may share the file.
class Store {
public:
    explicit Store(std::string path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const std::string& path() const { return path_; }

    // What went wrong with the last operation that failed, for people.
    const std::string& error() const { return error_; }
    // True once the file was found not to be ours: every later operation
    // fails without touching it.
    bool foreign() const { return foreign_; }

    // Appends the entry and flushes it to the disk (fsync). Creates the
    // folder and the file with its version line when they do not exist.
    bool append(const Entry& entry);

    // Rewrites the file under the exclusive lock: edit gets the entries the
    // file holds now and returns those to keep (the newest `kept` of them are
    // written). The new file is flushed, renamed over the old one and the
    // folder flushed.
    using Edit = std::function<std::vector<Entry>(std::vector<Entry>)>;
    bool rewrite(const Edit& edit);
    // Drops all but the newest `kept` entries.
    bool compact();

    // Entries in the file as this Store last saw it (at opening, after its own
    // appends and rewrites); tells when compaction is due.
    std::size_t entriesSeen() const { return seen_; }

private:
    bool fail(std::string what, int error);
    bool lock(int how);
    void unlock();
    bool openFile();
    bool fileReplaced() const;
    void closeFile();

    std::string path_;
    std::string error_;
    int fd_ = -1;
    int lockFd_ = -1;
    bool foreign_ = false;
    std::size_t seen_ = 0;
};

} // namespace verimo::history
