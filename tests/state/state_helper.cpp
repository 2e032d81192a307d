// The state file from a second program, for the tests that need a process
// without the right to write, or on a file system of its own:
//   state_helper save PATH 开|关   writes the state; prints "saved" or why not
//   state_helper load PATH         prints the status and 窗口置顶's value
// It exits with 0 whatever the file allowed.

#include "state/state.h"

#include <cstdio>
#include <string>

using namespace verimo::state;

namespace {

const char* statusName(Loaded::Status s) {
    switch (s) {
    case Loaded::Status::Missing:
        return "missing";
    case Loaded::Status::Ok:
        return "ok";
    case Loaded::Status::Foreign:
        return "foreign";
    case Loaded::Status::Torn:
        return "torn";
    case Loaded::Status::Unreadable:
        return "unreadable";
    }
    return "?";
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3)
        return 2;
    const std::string mode = argv[1];
    StateFile file(argv[2]);
    const State state = file.load();
    if (mode == "save" && argc == 4) {
        std::string error;
        const bool saved = file.save({.keepOnTop = std::string(argv[3]) == "开"}, &error);
        std::printf("%s\n", saved ? "saved" : ("not saved: " + error).c_str());
        return 0;
    }
    if (mode == "load") {
        std::printf("%s %s\n", statusName(file.loaded().status), state.keepOnTop ? "开" : "关");
        return 0;
    }
    return 2;
}
