#include "engine/scene/destruction_schedule.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/random.hpp"

namespace {

using engine::DestructionSchedule;
using engine::ObjectId;

// Requests mostly of one delay with some shorter and some longer ones among them, as a battle
// makes them (trace dots, explosions, panels), taken out a few frames at a time: every object
// leaves in the frame its time comes, in the order of the times, ties in the order of the
// requests.
TEST(DestructionSchedule, HandsOutInTimeOrderTiesInRequestOrder) {
    struct Request {
        double time;
        ObjectId id;
    };
    engine::Random random(11);
    DestructionSchedule schedule;
    std::vector<Request> requests;
    std::vector<ObjectId> taken;
    double now = 0.0;
    for (std::uint32_t i = 1; i <= 2000; ++i) {
        if (i % 7 == 0) now += 1.0 / 60.0;
        const int kind = random.range(0, 10);
        const double delay = kind == 0 ? 0.5 : kind == 1 ? 9.0 : kind == 2 ? 0.0 : 6.0;
        requests.push_back({now + delay, ObjectId{i, 1}});
        schedule.add(now + delay, requests.back().id);
        if (i % 50 == 0) schedule.take_due(now, [&](ObjectId id) { taken.push_back(id); });
    }
    EXPECT_FALSE(taken.empty());
    schedule.take_due(1e9, [&](ObjectId id) { taken.push_back(id); });
    EXPECT_EQ(schedule.size(), 0u);

    std::stable_sort(requests.begin(), requests.end(), [](const Request& a, const Request& b) { return a.time < b.time; });
    std::vector<ObjectId> expected;
    for (const Request& r : requests) expected.push_back(r.id);
    // What left early left in order too, so the whole sequence is the sorted one.
    EXPECT_EQ(taken, expected);
}

}  // namespace
