#include "engine/storage/storage.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string describe_errno(int error) { return std::strerror(error); }

// A failed write says, where it is clear, what the player can do about it.
std::string describe_write_error(int error) {
    std::string text = describe_errno(error);
    switch (error) {
        case ENOSPC:
        case EDQUOT: return text + " (the disk is full: free some space)";
        case EROFS: return text + " (the disk is read-only)";
        case EACCES:
        case EPERM: return text + " (no permission to write in its folder)";
        case ENOENT: return text + " (its folder does not exist any more)";
        case EIO: return text + " (the disk reported an error)";
        default: return text;
    }
}

// Writes all bytes, retrying short writes; false on the first failure, with errno set. An
// injected fault writes its share of the bytes first, as a disk that fills up part-way does.
bool write_all(int fd, const std::string& text, StorageFaults::Verdict fault) {
    const char* data = text.data();
    std::size_t left = fault.error != 0 ? std::min(fault.after_bytes, text.size()) : text.size();
    // Bounded: a disk that keeps taking nothing, or a stream of signals, fails the write
    // rather than hold the frame loop for ever.
    int interruptions = 0;
    while (true) {
        if (left == 0) {
            if (fault.error == 0) return true;
            errno = fault.error;
            return false;
        }
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR && ++interruptions < 1000) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
}

}  // namespace

StorageFaults::Verdict Storage::injected(StorageStep step, const std::string& path) const {
    return m_faults ? m_faults->check(step, path) : StorageFaults::Verdict{};
}

int Storage::injected_error(StorageStep step, const std::string& path) const { return injected(step, path).error; }

Storage::Storage(std::string data_folder) { set_data_folder(std::move(data_folder)); }

void Storage::set_data_folder(std::string folder) {
    m_folder = std::move(folder);
    while (m_folder.size() > 1 && m_folder.back() == '/') m_folder.pop_back();
    if (!m_folder.empty()) {
        std::error_code ignored;
        fs::create_directories(m_folder, ignored);
    }
}

bool Storage::exists(const std::string& path) const {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

Result<std::string> Storage::read_text(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return failure("cannot open " + path + " for reading: " + describe_errno(errno));
    if (int error = injected_error(StorageStep::read, path)) return failure("cannot read " + path + ": " + describe_errno(error));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return failure("cannot read " + path);
    return text.str();
}

Status Storage::write_text(const std::string& path, const std::string& text) const {
    std::string temporary = path + ".tmp";
    int fd = -1;
    if (int error = injected_error(StorageStep::open, path)) {
        errno = error;
    } else {
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    if (fd < 0) return failure("cannot write " + path + ": " + describe_write_error(errno));
    bool written = write_all(fd, text, injected(StorageStep::write, path));
    if (written) {
        if (int error = injected_error(StorageStep::sync, path)) {
            errno = error;
            written = false;
        } else {
            written = ::fsync(fd) == 0;
        }
    }
    int write_error = errno;
    int close_error = ::close(fd) != 0 ? errno : injected_error(StorageStep::close, path);
    if (close_error != 0 && written) {
        written = false;
        write_error = close_error;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return failure("cannot write " + path + ": " + describe_write_error(write_error));
    }
    int rename_error = injected_error(StorageStep::rename, path);
    if (rename_error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) rename_error = errno;
    if (rename_error != 0) {
        ::unlink(temporary.c_str());
        return failure("cannot replace " + path + ": " + describe_write_error(rename_error));
    }
    // The rename itself must reach the disk for the new file to survive a power cut.
    std::string folder = fs::path(path).parent_path().string();
    if (int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    saved();
    return success();
}

Status Storage::append_text(const std::string& path, const std::string& text) const {
    int fd = -1;
    if (int error = injected_error(StorageStep::open, path)) {
        errno = error;
    } else {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
    if (fd < 0) return failure("cannot append to " + path + ": " + describe_write_error(errno));
    bool written = write_all(fd, text, injected(StorageStep::write, path));
    int write_error = errno;
    int close_error = ::close(fd) != 0 ? errno : injected_error(StorageStep::close, path);
    if (close_error != 0 && written) {
        written = false;
        write_error = close_error;
    }
    if (!written) return failure("cannot append to " + path + ": " + describe_write_error(write_error));
    return success();
}

Result<std::string> Storage::keep_aside(const std::string& path) const {
    // Bounded: a folder with this many kept-aside copies has bigger problems than one more.
    for (int n = 1; n <= 1000; ++n) {
        std::string target = path + ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (fs::exists(target, ec)) continue;
        if (int error = injected_error(StorageStep::keep_aside, path)) {
            ec = std::error_code(error, std::generic_category());
        } else {
            fs::rename(path, target, ec);
        }
        if (ec) return failure("cannot keep " + path + " aside: " + ec.message());
        saved();
        return target;
    }
    return failure("cannot keep " + path + " aside: too many earlier copies");
}

}  // namespace engine
