#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// The steps of a Storage call that a failing disk can break.
enum class StorageStep {
    open,        // opening the temporary file of write_text, or the file of append_text
    write,       // writing the bytes (write_text and append_text)
    sync,        // flushing the temporary file to the disk
    close,
    rename,      // putting the temporary file in place of the old one
    read,        // read_text
    keep_aside,  // renaming an unreadable file aside
};

/// Makes a Storage fail the way real disks fail, for tests: a full disk part-way through a
/// write (ENOSPC), a read-only or forbidden folder (EROFS, EACCES on open), a rename that does
/// not go through (EXDEV, EIO), a read error (EIO). A Storage without faults (the game's)
/// never asks; one with faults asks before each step and fails that step with the errno given,
/// exactly as if the system call had returned it, so the code under test takes its real error
/// path. Not thread-safe, like the Storage that uses it. Header-only, so that every program
/// built from storage.cpp links without a second source.
class StorageFaults {
public:
    /// One injected failure.
    struct Fault {
        Fault(StorageStep step_, int error_, std::string path_part_ = {}, int skip_ = 0, int times_ = -1,
              std::size_t after_bytes_ = 0)
            : step(step_), error(error_), path_part(std::move(path_part_)), skip(skip_), times(times_),
              after_bytes(after_bytes_) {}

        StorageStep step = StorageStep::write;
        /// The errno the step fails with.
        int error = 0;
        /// Only paths that contain this text fail (empty: every path).
        std::string path_part;
        /// Matching steps that still succeed before the first failure.
        int skip = 0;
        /// How many matching steps fail after that; negative: every later one.
        int times = -1;
        /// For StorageStep::write: bytes written before the failure, as a disk that fills up
        /// part-way leaves them.
        std::size_t after_bytes = 0;
    };

    /// What a step is to do: error 0 lets it run.
    struct Verdict {
        int error = 0;
        std::size_t after_bytes = 0;
    };

    /// Adds a fault; the first matching fault that is still armed decides a step.
    void add(Fault fault) { m_faults.push_back(std::move(fault)); }
    /// Short form: every `step` on every path fails with `error` from now on.
    void fail(StorageStep step, int error) { add(Fault{step, error}); }
    /// Removes every fault: the disk works again.
    void clear() { m_faults.clear(); }

    /// Called by Storage before each step.
    Verdict check(StorageStep step, const std::string& path) {
        for (Fault& fault : m_faults) {
            if (fault.step != step || fault.times == 0) continue;
            if (!fault.path_part.empty() && path.find(fault.path_part) == std::string::npos) continue;
            if (fault.skip > 0) {
                --fault.skip;
                continue;
            }
            if (fault.times > 0) --fault.times;
            ++m_injected;
            return Verdict{fault.error, fault.after_bytes};
        }
        return {};
    }
    /// Steps that failed because of a fault so far.
    int injected() const { return m_injected; }

private:
    std::vector<Fault> m_faults;
    int m_injected = 0;
};

}  // namespace engine
