#include "engine/scene/destruction_schedule.hpp"

#include <algorithm>
#include <functional>

namespace engine {

void DestructionSchedule::add(double time, ObjectId id) {
    const Entry entry{time, m_next_order++, id};
    // Later orders go last, so a time no earlier than the queue's last keeps the queue in order.
    if (m_queue.empty() || time >= m_queue.back().time) {
        m_queue.push_back(entry);
        return;
    }
    m_heap.push_back(entry);
    std::push_heap(m_heap.begin(), m_heap.end(), std::greater<>());
}

const DestructionSchedule::Entry* DestructionSchedule::earliest() const {
    if (m_queue.empty()) return m_heap.empty() ? nullptr : &m_heap.front();
    if (m_heap.empty()) return &m_queue.front();
    return m_queue.front() > m_heap.front() ? &m_heap.front() : &m_queue.front();
}

void DestructionSchedule::pop(const Entry& entry) {
    if (!m_queue.empty() && &entry == &m_queue.front()) {
        m_queue.pop_front();
        return;
    }
    std::pop_heap(m_heap.begin(), m_heap.end(), std::greater<>());
    m_heap.pop_back();
}

}  // namespace engine
