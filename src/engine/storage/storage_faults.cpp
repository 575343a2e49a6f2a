/*
 * Decides from an ordered list of faults whether a storage step fails, and with which errno.
 */
#include "engine/storage/storage_faults.hpp"

namespace engine {

void StorageFaults::add(Fault fault) { m_faults.push_back(std::move(fault)); }

void StorageFaults::clear() { m_faults.clear(); }

StorageFaults::Verdict StorageFaults::check(StorageStep step, const std::string& path) {
    for (Fault& fault : m_faults) {
        if (fault.step != step || fault.times == 0) continue;
        if (!fault.path_part.empty() && path.find(fault.path_part) == std::string::npos) continue;
        // A skipping fault leaves the step to later faults; with skip 2 and times 1, only its
        // third match fails.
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

}  // namespace engine
