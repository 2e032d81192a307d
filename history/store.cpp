#include "history/store.h"

#include "state/files.h"
#include "text/utf8.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace verimo::history {

using files::describe;
using files::folderOf;
using files::makeFolders;
using files::readAll;
using files::writeAll;

namespace {

// A writer that finds the file's last line without its line feed (a crash cut
// an append short) ends it with a tab before its own line: the torn line then
// has a field too many, or an empty result, and never reads as an entry.
constexpr std::string_view tornLineEnd = "\t\n";

constexpr std::string_view angleModes[] = {"角度制", "弧度制"};

struct Escape {
    char raw;
    char code; // the letter after the backslash
};
constexpr Escape escapes[] = {{'\\', '\\'}, {'\t', 't'}, {'\n', 'n'}, {'\r', 'r'}};

void appendEscaped(std::string& out, std::string_view field) {
    for (char c : field) {
        const Escape* e = nullptr;
        for (const Escape& candidate : escapes)
            if (candidate.raw == c)
                e = &candidate;
        if (e) {
            out += '\\';
            out += e->code;
        } else {
            out += c;
        }
    }
}

std::optional<std::string> unescape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        if (++i == field.size())
            return std::nullopt;
        const Escape* e = nullptr;
        for (const Escape& candidate : escapes)
            if (candidate.code == field[i])
                e = &candidate;
        if (!e)
            return std::nullopt;
        out += e->raw;
    }
    return out;
}

// 2026-12-18T22:15:03.123Z: digits everywhere but at the fixed separators.
bool isTime(std::string_view t) {
    constexpr std::string_view form = "0000-00-00T00:00:00.000Z";
    if (t.size() != form.size())
        return false;
    for (std::size_t i = 0; i < form.size(); ++i) {
        const bool digit = t[i] >= '0' && t[i] <= '9';
        if (form[i] == '0' ? !digit : t[i] != form[i])
            return false;
    }
    return true;
}

std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        const auto tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

// A file cut short while its version line was written holds a prefix of it:
// nothing was ever recorded in it.
bool isTornVersionLine(std::string_view text) {
    const std::string full = std::string(versionLine) + '\n';
    return text.size() < full.size() && std::string_view(full).starts_with(text);
}

} // namespace

std::string currentTime() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(millis));
    return text;
}

std::string encodeLine(const Entry& entry) {
    std::string line = entry.time;
    line += '\t';
    appendEscaped(line, entry.angleMode);
    line += '\t';
    appendEscaped(line, entry.expression);
    line += '\t';
    appendEscaped(line, entry.result);
    line += '\n';
    return line;
}

std::optional<Entry> decodeLine(std::string_view line) {
    if (!verimo::text::isWellFormedUtf8(line))
        return std::nullopt;
    const auto fields = splitTabs(line);
    if (fields.size() != 4 || !isTime(fields[0]))
        return std::nullopt;
    Entry e;
    e.time = fields[0];
    const auto mode = unescape(fields[1]);
    const auto expression = unescape(fields[2]);
    const auto result = unescape(fields[3]);
    if (!mode || !expression || !result || result->empty())
        return std::nullopt;
    bool knownMode = false;
    for (std::string_view m : angleModes)
        knownMode = knownMode || *mode == m;
    if (!knownMode)
        return std::nullopt;
    e.angleMode = *mode;
    e.expression = *expression;
    e.result = *result;
    return e;
}

FileContent parseFile(std::string_view text) {
    FileContent content;
    content.status = FileContent::Status::ok;
    if (isTornVersionLine(text))
        return content;
    const auto firstEnd = text.find('\n');
    const std::string_view first = text.substr(0, firstEnd);
    if (first != versionLine) {
        content.status = FileContent::Status::foreign;
        content.why = first.starts_with("verimo-history ")
                          ? "its version line \"" + std::string(first) + "\" is not known"
                          : "it does not start with \"" + std::string(versionLine) + "\"";
        return content;
    }
    text.remove_prefix(firstEnd + 1);
    while (!text.empty()) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos) {
            // The last line lacks its line feed: an append was cut short.
            ++content.skippedLines;
            break;
        }
        if (auto entry = decodeLine(text.substr(0, end)))
            content.entries.push_back(std::move(*entry));
        else if (end != 0)
            ++content.skippedLines;
        text.remove_prefix(end + 1);
    }
    return content;
}

FileContent readFile(const std::string& path) {
    int error = 0;
    const auto text = files::readFile(path, &error);
    if (text)
        return parseFile(*text);
    FileContent content;
    if (error != ENOENT) {
        content.status = FileContent::Status::unreadable;
        content.why = describe(error);
    }
    return content;
}

std::string defaultPath() {
    return files::xdgPath("XDG_DATA_HOME", ".local/share", "verimo/history");
}

Store::Store(std::string path) : path_(std::move(path)) {}

Store::~Store() {
    closeFile();
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

bool Store::fail(std::string what, int error) {
    error_ = std::move(what);
    if (error)
        error_ += ": " + describe(error);
    return false;
}

bool Store::lock(int how) {
    if (lockFd_ < 0) {
        const std::string folder = folderOf(path_);
        if (!makeFolders(folder))
            return fail("cannot create " + folder, errno);
        const std::string lockPath = path_ + ".lock";
        lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lockFd_ < 0)
            return fail("cannot open " + lockPath, errno);
    }
    while (::flock(lockFd_, how) != 0)
        if (errno != EINTR)
            return fail("cannot lock " + path_ + ".lock", errno);
    return true;
}

void Store::unlock() {
    ::flock(lockFd_, LOCK_UN);
}

void Store::closeFile() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

// True when the name no longer leads to the file held open: another program
// has rewritten it (or it was removed), and appends must go to the new one.
bool Store::fileReplaced() const {
    struct stat held {
    }, named{};
    if (fd_ < 0 || ::fstat(fd_, &held) != 0 || ::stat(path_.c_str(), &named) != 0)
        return true;
    return held.st_ino != named.st_ino || held.st_dev != named.st_dev;
}

// Opens the file for appending, under the exclusive lock: creates it with its
// version line, or checks that the one found is ours.
bool Store::openFile() {
    closeFile();
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd_ < 0)
        return fail("cannot open " + path_, errno);
    const auto text = readAll(fd_);
    if (!text) {
        const int error = errno;
        closeFile();
        return fail("cannot read " + path_, error);
    }
    if (isTornVersionLine(*text)) {
        const std::string first = std::string(versionLine) + '\n';
        if (::ftruncate(fd_, 0) != 0 || !writeAll(fd_, first) || ::fsync(fd_) != 0) {
            const int error = errno;
            closeFile();
            return fail("cannot write " + path_, error);
        }
        seen_ = 0;
        return true;
    }
    const FileContent content = parseFile(*text);
    if (content.status == FileContent::Status::foreign) {
        foreign_ = true;
        closeFile();
        return fail(path_ + " is not a history file of this program: " + content.why +
                        "; it is left as it is",
                    0);
    }
    seen_ = content.entries.size();
    return true;
}

bool Store::append(const Entry& entry) {
    if (foreign_)
        return fail(path_ + " is not a history file of this program; it is left as it is", 0);
    // The lock is exclusive for appends too: an append must tell whether the
    // file's last line is whole (a crash may have cut one short), which
    // another program's append in progress would blur, and no rewrite may
    // rename the file away between that look and the write. The write itself
    // is one O_APPEND write of whole lines.
    if (!lock(LOCK_EX))
        return false;
    if ((fd_ < 0 || fileReplaced()) && !openFile()) {
        unlock();
        return false;
    }
    std::string data;
    struct stat st {};
    char last = '\n';
    if (::fstat(fd_, &st) == 0 && st.st_size > 0 && ::pread(fd_, &last, 1, st.st_size - 1) == 1 &&
        last != '\n')
        data = tornLineEnd;
    data += encodeLine(entry);
    const bool written = writeAll(fd_, data) && ::fsync(fd_) == 0;
    const int error = errno;
    unlock();
    if (!written)
        return fail("cannot write " + path_, error);
    ++seen_;
    return true;
}

bool Store::rewrite(const Edit& edit) {
    if (foreign_)
        return fail(path_ + " is not a history file of this program; it is left as it is", 0);
    if (!lock(LOCK_EX))
        return false;
    FileContent content = readFile(path_);
    if (content.status == FileContent::Status::foreign)
        foreign_ = true;
    if (content.status == FileContent::Status::foreign ||
        content.status == FileContent::Status::unreadable) {
        unlock();
        return fail(path_ + ": " + content.why, 0);
    }
    std::vector<Entry> entries = edit(std::move(content.entries));
    if (entries.size() > kept)
        entries.erase(entries.begin(), entries.end() - std::ptrdiff_t(kept));

    std::string text = std::string(versionLine) + '\n';
    for (const Entry& e : entries)
        text += encodeLine(e);
    int error = 0;
    const bool ok = files::replaceFile(path_, path_ + ".new", text, &error);
    if (ok)
        seen_ = entries.size();
    closeFile();
    unlock();
    return ok || fail("cannot rewrite " + path_, error);
}

bool Store::compact() {
    return rewrite([](std::vector<Entry> entries) { return entries; });
}

} // namespace verimo::history
