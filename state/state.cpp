/*
 * Turns the remembered choices into a small text file and back, and replaces that file only while
 * it is absent or recognised. Reading hands the whole text to parse, which settles on a status
 * before it gives out values, so a status other than Ok comes with the defaults. Saving looks at
 * the file once more, then writes the encoded state under a temporary name and has it take the old
 * file's place. load and save share the last finding in loaded_: once it is foreign or unreadable,
 * saves are refused until load runs again.
 */
#include "state/state.h"

#include "state/files.h"

#include <cerrno>
#include <optional>
#include <unistd.h>

namespace verimo::state {

namespace {

constexpr std::string_view on = "开";
constexpr std::string_view off = "关";

// One key of the file: its name and where its value lives.
struct Key {
    std::string_view name;
    bool State::*value;
};
// encode writes its lines from this table and parse looks names up in it, so a further bool choice
// needs a member of State and a row here.
constexpr Key keys[] = {{"窗口置顶", &State::keepOnTop}};

std::optional<bool> onOff(std::string_view value) {
    if (value == on)
        return true;
    if (value == off)
        return false;
    return std::nullopt;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::string encode(const State& state) {
    std::string text = std::string(versionLine) + '\n';
    for (const Key& key : keys) {
        text += key.name;
        text += " = ";
        text += state.*key.value ? on : off;
        text += '\n';
    }
    return text;
}

Loaded parse(std::string_view text) {
    Loaded loaded;
    const auto firstEnd = text.find('\n');
    const std::string_view first = text.substr(0, firstEnd);
    const std::string full = std::string(versionLine) + '\n';
    // This has to come before the comparison below. "verimo-st" without a line feed is a prefix of
    // the full line and so torn, which a save may replace; "hello" is not and falls through to
    // foreign. The complete version line without its line feed is torn as well.
    if (firstEnd == std::string_view::npos && std::string_view(full).starts_with(text)) {
        // Cut short inside the version line (the empty file included).
        loaded.status = Loaded::Status::Torn;
        return loaded;
    }
    if (first != versionLine) {
        loaded.status = Loaded::Status::Foreign;
        return loaded;
    }
    // Values gather here and reach loaded only at the end, so a torn line after a good one still
    // yields the defaults.
    State state;
    // firstEnd is a real position here: a text without a line feed has already returned as torn or
    // foreign.
    text.remove_prefix(firstEnd + 1);
    while (!text.empty()) {
        const auto end = text.find('\n');
        const auto equals = text.substr(0, end).find('=');
        if (end == std::string_view::npos || equals == std::string_view::npos) {
            loaded.status = Loaded::Status::Torn;
            return loaded;
        }
        const std::string_view name = trimmed(text.substr(0, equals));
        // For "ab = c" and a line feed, equals is 3 and end is 6, so the two characters " c" are
        // taken and trimmed to "c".
        const std::string_view value = trimmed(text.substr(equals + 1, end - equals - 1));
        for (const Key& key : keys) {
            if (key.name != name)
                continue;
            // The value is checked only for a known name. When a key occurs twice, the later line
            // wins.
            const auto known = onOff(value);
            if (!known) {
                loaded.status = Loaded::Status::Torn;
                return loaded;
            }
            state.*key.value = *known;
        }
        text.remove_prefix(end + 1);
    }
    loaded.status = Loaded::Status::Ok;
    loaded.state = state;
    return loaded;
}

Loaded read(const std::string& path) {
    int error = 0;
    const auto text = files::readFile(path, &error);
    if (text)
        return parse(*text);
    Loaded loaded;
    // A file that does not exist keeps the status Missing, which lets save create it.
    if (error != ENOENT) {
        loaded.status = Loaded::Status::Unreadable;
        loaded.why = files::describe(error);
    }
    return loaded;
}

std::string defaultPath() {
    return files::xdgPath("XDG_STATE_HOME", ".local/state", "verimo/state");
}

StateFile::StateFile(std::string path) : path_(std::move(path)) {}

State StateFile::load() {
    loaded_ = path_.empty() ? Loaded{} : read(path_);
    return loaded_.state;
}

bool StateFile::save(const State& state, std::string* error) {
    if (path_.empty()) {
        *error = "neither XDG_STATE_HOME nor HOME is set";
        return false;
    }
    // Only a file known to be ours is replaced: one found foreign, or that
    // has become foreign since, or that cannot be read, stays as it is.
    if (loaded_.status != Loaded::Status::Foreign)
        if (Loaded now = read(path_);
            now.status == Loaded::Status::Foreign || now.status == Loaded::Status::Unreadable)
            loaded_ = std::move(now);
    if (loaded_.status == Loaded::Status::Foreign || loaded_.status == Loaded::Status::Unreadable) {
        *error = loaded_.why;
        return false;
    }
    if (!files::makeFolders(files::folderOf(path_))) {
        *error = files::describe(errno);
        return false;
    }
    // A name of this process's own: two running copies never write the same
    // temporary file.
    const std::string temp = path_ + '.' + std::to_string(::getpid()) + ".new";
    int code = 0;
    if (!files::replaceFile(path_, temp, encode(state), &code)) {
        *error = files::describe(code);
        return false;
    }
    return true;
}

} // namespace verimo::state
