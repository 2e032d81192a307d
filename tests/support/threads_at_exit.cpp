// Linked into every test program: before LeakSanitizer's check at exit, wait
// until the test is the only thread left.
//
// The check stops every thread with ptrace, and a thread that starts or ends
// meanwhile makes it fail ("LeakSanitizer has encountered a fatal error"),
// though the test itself passed. Qt's threads are detached: QThread::wait(),
// and the waits of Qt's own thread pools when the application goes, return
// once a thread's work is done but before the thread has gone, which on a
// loaded machine can take a while. The object
// below is made before main, so it is destroyed after every static object
// made later (Qt's thread pools among them) and just before the check,
// which the sanitizer runtime registered first of all.

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

std::size_t threadsOfThisProcess() {
    std::error_code error;
    std::size_t count = 0;
    for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
         it.increment(error))
        ++count;
    return count;
}

struct WaitForThreadsAtExit {
    WaitForThreadsAtExit() = default;
    WaitForThreadsAtExit(const WaitForThreadsAtExit&) = delete;
    WaitForThreadsAtExit& operator=(const WaitForThreadsAtExit&) = delete;
    ~WaitForThreadsAtExit() {
        // Every thread of a test ends on its own once its work is done; the
        // limit only keeps a thread that never ends (a bug the check then
        // reports) from hanging the run.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (threadsOfThisProcess() > 1 && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

const WaitForThreadsAtExit waitForThreadsAtExit;

} // namespace
