// A second program on a history file, for the tests that need several
// processes or a process without the right to write:
//   history_helper append PATH COUNT TAG   records COUNT results "TAG-i" = "i"
//   history_helper compact PATH TIMES      compacts the file TIMES times
//   history_helper load PATH               prints how many entries it reads
// It exits with 0 whatever the file allowed; what went wrong goes to standard
// error, as in the calculator.

#include "history/history.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace verimo::history;

int main(int argc, char* argv[]) {
    if (argc < 3)
        return 2;
    const std::string mode = argv[1], path = argv[2];
    if (mode == "append" && argc == 5) {
        History history(path, true);
        const int count = std::atoi(argv[3]);
        for (int i = 0; i < count; ++i)
            history.record({.time = currentTime(),
                            .angleMode = "角度制",
                            .expression = std::string(argv[4]) + "-" + std::to_string(i),
                            .result = std::to_string(i)});
        history.waitWritten();
        std::printf("%zu\n", history.entries().size());
        return 0;
    }
    if (mode == "compact" && argc == 4) {
        Store store(path);
        for (int i = 0, n = std::atoi(argv[3]); i < n; ++i)
            if (!store.compact()) {
                std::fprintf(stderr, "%s\n", store.error().c_str());
                return 1;
            }
        return 0;
    }
    if (mode == "load") {
        History history(path, true);
        std::printf("%zu\n", history.entries().size());
        return 0;
    }
    return 2;
}
