/*
 * Reads, writes and replaces whole files through POSIX calls and works out XDG paths. Failures
 * come back as false, nullopt or an empty string, with the cause in errno or *error. replaceFile
 * joins the pieces: writeAll fills a temporary file, a rename puts it in place, and syncFolder
 * flushes the folder.
 */
#include "state/files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace verimo::files {

std::string describe(int error) {
    return std::strerror(error);
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool makeFolders(const std::string& folder) {
    // Starts at 1 to skip a leading "/": "/a/b" makes "/a", then "/a/b". Folders that exist keep
    // their mode.
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/')
            continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write may take only part of the data; the loop goes on with the rest.
        data.remove_prefix(std::size_t(n));
    }
    return true;
}

std::optional<std::string> readAll(int fd) {
    std::string text;
    char buffer[65536];
    while (true) {
        // Reads at the length gathered so far, so the descriptor's own offset is neither used nor
        // moved.
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, off_t(text.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            return text;
        text.append(buffer, std::size_t(n));
    }
}

std::optional<std::string> readFile(const std::string& path, int* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return std::nullopt;
    }
    // errno is saved before close, which may change it; *error means something only when nullopt
    // is returned.
    auto text = readAll(fd);
    *error = errno;
    ::close(fd);
    return text;
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool replaceFile(const std::string& path, const std::string& temp, std::string_view text,
                 int* error) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Flushed before the rename, so that the name never leads to content not yet on disk.
    bool ok = fd >= 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    *error = errno;
    // A close error counts only if nothing failed earlier, which keeps the first cause.
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        *error = errno;
    }
    if (ok) {
        ok = ::rename(temp.c_str(), path.c_str()) == 0;
        *error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

std::string xdgFolder(const char* variable, std::string_view fallback) {
    std::string base;
    if (const char* xdg = std::getenv(variable); xdg && xdg[0] == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + '/' + std::string(fallback);
    else
        return {};
    // HOME "/home/u" with fallback ".config" gives "/home/u/.config/".
    if (!base.ends_with('/'))
        base += '/';
    return base;
}

std::string xdgPath(const char* variable, std::string_view fallback, std::string_view file) {
    const std::string folder = xdgFolder(variable, fallback);
    // An empty folder is passed on, as the file name alone would be a path relative to the current
    // folder.
    return folder.empty() ? folder : folder + std::string(file);
}

} // namespace verimo::files
