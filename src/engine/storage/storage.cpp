#include "engine/storage/storage.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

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
        case ELOOP: return text + " (it is a symbolic link, which is never written through)";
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

// A name no other process and no earlier save of this one uses: two copies of the game on one
// folder, or a name planted in it, can never share or redirect a temporary file.
std::string temporary_name(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

// Makes the missing folders of `folder` one by one, private to the player (0700), as the
// platform's own data folder is.
void make_private_folders(const std::string& folder) {
    fs::path made;
    for (const fs::path& part : fs::path(folder)) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return;
    }
}

// The highest n of the "<name>.corrupt-<n>" files beside `path`, 0 when there is none. Bounded
// by the folder's entries, so any number of earlier copies is counted, never overwritten.
unsigned long highest_kept_copy(const std::string& path) {
    const fs::path file(path);
    const std::string prefix = file.filename().string() + ".corrupt-";
    const std::string folder = file.parent_path().empty() ? "." : file.parent_path().string();
    unsigned long highest = 0;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (!name.starts_with(prefix)) continue;
        name.remove_prefix(prefix.size());
        unsigned long n = 0;
        auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
        if (error == std::errc() && end == name.data() + name.size()) highest = std::max(highest, n);
    }
    ::closedir(dir);
    return highest;
}

// Whether `name` is one temporary_name makes: "<file>.tmp-<pid>-<n>".
bool is_temporary_name(std::string_view name) {
    std::size_t at = name.rfind(".tmp-");
    if (at == std::string_view::npos) return false;
    std::string_view rest = name.substr(at + 5);
    std::size_t dash = rest.find('-');
    auto digits = [](std::string_view part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return dash != std::string_view::npos && digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
}

// What saves cut short by a crash or a kill left behind; only safe while the folder is locked,
// when no other process of the game is saving into it.
void remove_stray_temporaries(const std::string& folder) {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (is_temporary_name(entry.path().filename().string()) && entry.is_regular_file(ec))
            fs::remove(entry.path(), ec);
}

}  // namespace

StorageFaults::Verdict Storage::injected(StorageStep step, const std::string& path) const {
    return m_faults ? m_faults->check(step, path) : StorageFaults::Verdict{};
}

int Storage::injected_error(StorageStep step, const std::string& path) const { return injected(step, path).error; }

int Storage::open_for_writing(const std::string& path, const std::string& file, int flags) const {
    if (int error = injected_error(StorageStep::open, path)) {
        errno = error;
        return -1;
    }
    return ::open(file.c_str(), flags, 0644);
}

bool Storage::close_written(int fd, const std::string& path, bool written, int& error) const {
    const int close_error = ::close(fd) != 0 ? errno : injected_error(StorageStep::close, path);
    if (close_error != 0 && written) {
        error = close_error;
        return false;
    }
    return written;
}

Storage::Storage(std::string data_folder) { set_data_folder(std::move(data_folder)); }

void Storage::set_data_folder(std::string folder) {
    m_folder = std::move(folder);
    while (m_folder.size() > 1 && m_folder.back() == '/') m_folder.pop_back();
    if (!m_folder.empty()) make_private_folders(m_folder);
}

bool Storage::exists(const std::string& path) const {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

Result<std::string> Storage::read_text(const std::string& path) const {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failure("cannot open " + path + " for reading: " + describe_errno(errno));
    auto fail = [&](const std::string& why) {
        ::close(fd);
        return failure("cannot read " + path + ": " + why);
    };
    if (int error = injected_error(StorageStep::read, path)) return fail(describe_errno(error));
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(describe_errno(errno));
    const std::string too_large = "larger than " + std::to_string(max_file_bytes >> 20) +
                                  " MiB, far more than any save holds: refused as damaged";
    if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > max_file_bytes) return fail(too_large);
    std::string text(S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0, '\0');
    std::size_t filled = 0;
    // A file that grows while it is read is taken up to one byte past the limit, never more.
    int interruptions = 0;
    while (true) {
        if (filled == text.size()) text.resize(std::min(std::max<std::size_t>(text.size() * 2, 4096), max_file_bytes + 1));
        ssize_t n = ::read(fd, text.data() + filled, text.size() - filled);
        if (n < 0 && errno == EINTR && ++interruptions < 1000) continue;
        if (n < 0) return fail(describe_errno(errno));
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
        if (filled > max_file_bytes) return fail(too_large);
    }
    ::close(fd);
    text.resize(filled);
    return text;
}

Status Storage::write_text(const std::string& path, const std::string& text) const {
    if (*m_stopped) return failure("cannot write " + path + ": " + **m_stopped);
    const std::string temporary = temporary_name(path);
    const int fd = open_for_writing(path, temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return failure("cannot write " + path + ": " + describe_write_error(errno));
    // The player may have made the file private; the new one stays as private.
    if (struct stat old {}; ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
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
    written = close_written(fd, path, written, write_error);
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

Status Storage::append_text(const std::string& path, const std::string& text, std::size_t rotate_at) const {
    if (*m_stopped) return failure("cannot append to " + path + ": " + **m_stopped);
    if (struct stat info {}; rotate_at > 0 && ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                             static_cast<std::uintmax_t>(info.st_size) >= rotate_at)
        ::rename(path.c_str(), (path + ".1").c_str());
    const int fd = open_for_writing(path, path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return failure("cannot append to " + path + ": " + describe_write_error(errno));
    bool written = write_all(fd, text, injected(StorageStep::write, path));
    int write_error = errno;
    written = close_written(fd, path, written, write_error);
    if (!written) return failure("cannot append to " + path + ": " + describe_write_error(write_error));
    return success();
}

Result<std::string> Storage::keep_aside(const std::string& path) const {
    if (*m_stopped) return failure("cannot keep " + path + " aside: " + **m_stopped);
    if (int error = injected_error(StorageStep::keep_aside, path))
        return failure("cannot keep " + path + " aside: " + describe_errno(error));
    // Bounded: another process making copies at the same moment can take a few names first.
    for (unsigned long n = highest_kept_copy(path) + 1, tries = 0; tries < 100; ++n, ++tries) {
        std::string target = path + ".corrupt-" + std::to_string(n);
#ifdef RENAME_NOREPLACE
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            saved();
            return target;
        }
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return failure("cannot keep " + path + " aside: " + describe_errno(errno));
#endif
        // A file system (or a C library) without no-replace renames: check first, then rename.
        std::error_code ec;
        if (fs::exists(target, ec)) continue;
        if (::rename(path.c_str(), target.c_str()) == 0) {
            saved();
            return target;
        }
        return failure("cannot keep " + path + " aside: " + describe_errno(errno));
    }
    return failure("cannot keep " + path + " aside: no free name for the copy");
}

Status Storage::lock_folder() {
    if (m_folder.empty()) return failure("no data folder to lock");
    const std::string path = m_folder + "/gravity-duel.lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return failure("cannot open " + path + ": " + describe_write_error(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        ::close(fd);
        m_held_elsewhere = error == EWOULDBLOCK;
        if (error == EWOULDBLOCK) return failure("another copy of the game is using " + m_folder);
        return failure("cannot lock " + path + ": " + describe_errno(error));
    }
    m_held_elsewhere = false;
    m_lock = std::shared_ptr<const int>(new int(fd), [](const int* held) {
        ::close(*held);
        delete held;
    });
    remove_stray_temporaries(m_folder);
    return success();
}

void Storage::stop_writing(std::string reason) { *m_stopped = std::move(reason); }

const std::optional<std::string>& Storage::writing_stopped() const { return *m_stopped; }

}  // namespace engine
