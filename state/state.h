#pragma once
// What the program keeps of one run for the next: the user's choices that
// are not settings (the settings are the installation's, and read-only).
// Qt-free.
//
// The file is $XDG_STATE_HOME/verimo/state (~/.local/state/verimo/state by
// default), UTF-8 text, lines ending in "\n":
//
//   verimo-state 1
//   窗口置顶 = 开
//
// The first line names the format and its version; every other line is one
// "key = value". A file that starts otherwise is not ours and is never
// written; a file of ours with a line that is not "key = value", or whose
// last line lacks its line feed, is torn. Either way the run starts from the
// defaults. The file is only ever replaced whole (files::replaceFile), so a
// torn file is not one this program left.

#include <string>
#include <string_view>

namespace verimo::state {

struct State {
    // The window stays above other windows ("窗口置顶").
    bool keepOnTop = false;

    bool operator==(const State&) const = default;
};

// The first line of every state file.
constexpr std::string_view versionLine = "verimo-state 1";

struct Loaded {
    enum class Status {
        Missing, // no file yet: the defaults
        Ok,
        Foreign,    // not a state file of this format: left alone, the defaults
        Torn,       // ours but not whole: the defaults; the next save replaces it
        Unreadable, // it exists but cannot be read: the defaults
    };
    Status status = Status::Missing;
    State state;
    std::string why; // what is wrong, for Unreadable: the system's words
};

// The file's text for a state.
std::string encode(const State& state);
// Reads the text of a state file; keys it does not know are skipped.
Loaded parse(std::string_view text);
// Reads the file at path.
Loaded read(const std::string& path);

// $XDG_STATE_HOME/verimo/state; empty when neither it nor $HOME is set.
std::string defaultPath();

// The state file of one run: read once before the window is shown, written
// whole after every change. A file found foreign is never written.
class StateFile {
public:
    explicit StateFile(std::string path);

    const std::string& path() const { return path_; }
    // Reads the file; what it found is in loaded().
    State load();
    const Loaded& loaded() const { return loaded_; }

    // Writes state over the file (atomically, see files::replaceFile),
    // creating the folder; false, with why in *error (the system's words),
    // when it could not. A file that is foreign, or cannot be read, when
    // loaded or now, is never written: false, the file as it is.
    bool save(const State& state, std::string* error);

private:
    std::string path_;
    Loaded loaded_;
};

} // namespace verimo::state
