// Fuzz target: any bytes as the history file found on the disk. Reading it
// may not crash; every entry read must be one the writer could have written
// (it reads back from its own line); an append must keep every entry and add
// exactly its own, whatever the last line was (torn lines included), or
// refuse a foreign file and leave it as it was; a rewrite must keep the
// entries and drop every line that is not one.

#include "history/store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

using namespace verimo::history;

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

// A private folder for the file, on a RAM disk where one exists, since every
// append flushes the file.
class Folder {
public:
    Folder() {
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base))
            base = std::filesystem::temp_directory_path();
        std::string pattern = (base / "fuzz_history.XXXXXX").string();
        require(::mkdtemp(pattern.data()) != nullptr);
        path_ = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    require(bool(out.flush()));
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string fileOf(const std::vector<Entry>& entries) {
    std::string text = std::string(versionLine) + '\n';
    for (const Entry& e : entries)
        text += encodeLine(e);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const FileContent content = parseFile(input);
    for (const Entry& e : content.entries) {
        const std::string line = encodeLine(e);
        require(line.ends_with('\n') && line.find('\n') == line.size() - 1);
        require(decodeLine(std::string_view(line).substr(0, line.size() - 1)) == e);
    }
    if (content.status == FileContent::Status::ok) {
        const FileContent again = parseFile(fileOf(content.entries));
        require(again.status == FileContent::Status::ok);
        require(again.entries == content.entries && again.skippedLines == 0);
    } else {
        require(content.status == FileContent::Status::foreign && content.entries.empty() &&
                !content.why.empty());
    }

    const std::string path = (folder.path() / "history").string();
    const Entry added{.time = "2026-12-18T22:15:03.123Z",
                      .angleMode = "弧度制",
                      .expression = "1\t2\\n\n",
                      .result = "3"};
    writeFile(path, input);
    {
        Store store(path);
        const bool appended = store.append(added);
        const std::string after = readBytes(path);
        if (content.status == FileContent::Status::foreign) {
            require(!appended && store.foreign() && after == input);
        } else {
            require(appended);
            std::vector<Entry> expected = content.entries;
            expected.push_back(added);
            const FileContent read = readFile(path);
            require(read.status == FileContent::Status::ok && read.entries == expected);
            require(after.starts_with(input) || content.entries.empty());
            require(store.entriesSeen() == expected.size());
        }
    }
    if (content.status == FileContent::Status::ok) {
        writeFile(path, input);
        Store store(path);
        require(store.compact());
        std::vector<Entry> newest = content.entries;
        if (newest.size() > kept)
            newest.erase(newest.begin(), newest.end() - std::ptrdiff_t(kept));
        require(readBytes(path) == fileOf(newest));
    }
    return 0;
}
