#include "engine/storage/storage.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string describe_errno(int error) { return std::strerror(error); }

// Writes all bytes, retrying short writes; false on the first failure.
bool write_all(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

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
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return failure("cannot read " + path);
    return text.str();
}

Status Storage::write_text(const std::string& path, const std::string& text) const {
    std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failure("cannot write " + path + ": " + describe_errno(errno));
    bool written = write_all(fd, text) && ::fsync(fd) == 0;
    int write_error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        write_error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return failure("cannot write " + path + ": " + describe_errno(write_error));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int rename_error = errno;
        ::unlink(temporary.c_str());
        return failure("cannot replace " + path + ": " + describe_errno(rename_error));
    }
    // The rename itself must reach the disk for the new file to survive a power cut.
    std::string folder = fs::path(path).parent_path().string();
    if (int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return success();
}

Status Storage::append_text(const std::string& path, const std::string& text) const {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return failure("cannot append to " + path + ": " + describe_errno(errno));
    bool written = write_all(fd, text);
    int write_error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        write_error = errno;
    }
    if (!written) return failure("cannot append to " + path + ": " + describe_errno(write_error));
    return success();
}

Result<std::string> Storage::keep_aside(const std::string& path) const {
    // Bounded: a folder with this many kept-aside copies has bigger problems than one more.
    for (int n = 1; n <= 1000; ++n) {
        std::string target = path + ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (fs::exists(target, ec)) continue;
        fs::rename(path, target, ec);
        if (ec) return failure("cannot keep " + path + " aside: " + ec.message());
        return target;
    }
    return failure("cannot keep " + path + " aside: too many earlier copies");
}

}  // namespace engine
