#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/scene/object_id.hpp"

namespace engine {

/// Objects to destroy at a time of the game clock, handed out in the order of their times, ties
/// in the order of the requests.
///
/// Most requests come with one delay (every trace dot lives as long as the next), so nearly every
/// new time is no earlier than the latest one waiting: those wait in a queue, already in order,
/// and leave from its front. Only the others wait in a heap. Tens of thousands wait in a long
/// battle, and a heap of them all would touch memory all over itself for each of the hundreds
/// that leave every frame.
class DestructionSchedule {
public:
    void add(double time, ObjectId id);

    /// Calls due(id) for every object whose time is at most `now`, in order, and forgets it.
    template <class Due>
    void take_due(double now, Due&& due) {
        while (const Entry* next = earliest()) {
            if (!(next->time <= now)) return;
            const ObjectId id = next->id;
            pop(*next);
            due(id);
        }
    }

    std::size_t size() const { return m_queue.size() + m_heap.size(); }

private:
    struct Entry {
        double time;
        std::uint64_t order;  // ties keep the order of the requests
        ObjectId id;
        bool operator>(const Entry& o) const { return time != o.time ? time > o.time : order > o.order; }
    };

    const Entry* earliest() const;
    void pop(const Entry& entry);

    std::deque<Entry> m_queue;  // in order
    std::vector<Entry> m_heap;  // a min-heap
    std::uint64_t m_next_order = 0;
};

}  // namespace engine
