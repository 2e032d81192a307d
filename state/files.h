#pragma once
// The program's safe ways with its own files, shared by the history and the
// saved state: whole writes and reads, private folders, the XDG base folders,
// and the replacement of a file by a new one that never leaves a half-written
// file in its place. Qt-free.

#include <optional>
#include <string>
#include <string_view>

namespace verimo::files {

// What an errno value means, for people.
std::string describe(int error);

// The folder of a path: what comes before its last "/", "." when none.
std::string folderOf(const std::string& path);

// Creates the folder and those above it that are missing, private to the
// user as the XDG rules ask of new folders (mode 0700).
bool makeFolders(const std::string& folder);

// Writes all of data, going on after a signal; false with errno set.
bool writeAll(int fd, std::string_view data);
// The whole content of an open file, read from its start.
std::optional<std::string> readAll(int fd);

// The whole content of the file at path; nullopt with *error set when it
// cannot be read (ENOENT: there is none).
std::optional<std::string> readFile(const std::string& path, int* error);

// Flushes a folder, so that a rename or a new name in it reaches the disk.
void syncFolder(const std::string& folder);

// Replaces the file at path with text: writes temp (in the same folder),
// flushes it (fsync), renames it over path and flushes the folder. A reader
// finds the old file or the new one, never a part of either. On failure temp
// is removed, path is as it was and *error holds the errno.
bool replaceFile(const std::string& path, const std::string& temp, std::string_view text,
                 int* error);

// An XDG base folder: $variable when it holds an absolute path, else
// $HOME/fallback (a relative value is ignored, as the rules ask); the result
// ends in "/", and is empty when neither is set.
std::string xdgFolder(const char* variable, std::string_view fallback);
// A file in that folder, such as "verimo/state"; empty when the folder is.
std::string xdgPath(const char* variable, std::string_view fallback, std::string_view file);

} // namespace verimo::files
