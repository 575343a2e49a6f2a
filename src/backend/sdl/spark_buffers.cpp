/*
 * Keeps the spark records of bursts in one array per lane, with a GL buffer that mirrors it.
 * Writing, moving, shifting or erasing a burst edits the array and notes a stale range where the
 * GPU has to follow; upload sends those ranges, so it belongs after the edits and before bind and
 * the draw. Callers hold the Place of each burst, an index range into a lane, and the lane only
 * counts how many of its records are in use. Erased records stay as gaps, so other places remain
 * valid until compact closes the gaps and rewrites the starts.
 */
#include "backend/sdl/spark_buffers.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "backend/sdl/driver_time.hpp"
#include "backend/sdl/shader_program.hpp"
#include "engine/core/clock.hpp"
#include "engine/render/particle_burst.hpp"

namespace backend::sdl {

namespace {

constexpr auto record_bytes = static_cast<GLsizeiptr>(sizeof(SparkRecord));
// Records no burst uses may lie in a buffer up to this many before it is worth compacting.
constexpr std::uint32_t tolerated_gaps = 4096;
// Lanes of one bin, each a draw of its own; bursts of other lifetimes share the nearest.
constexpr int lanes_per_bin = 4;
// Stale ranges this close are sent in one call.
constexpr std::uint32_t merged_gap = 64;

std::uint64_t frames_shown(float lifetime) {
    // Written as a negation so that a NaN lifetime also gives 0.
    if (!(lifetime > 0.0f)) return 0;
    // One frame more than the shader shows, so that no rounding leaves a spark on screen.
    const double frames = std::ceil(static_cast<double>(lifetime) / static_cast<double>(engine::frame_time));
    // For a lifetime of 2.5 frame times, ceil gives 3 and the result is 4. Huge or infinite
    // lifetimes would overflow the cast, so they get 2^62, which leaves room to add a birth frame
    // without wrapping.
    return frames < 1e12 ? static_cast<std::uint64_t>(frames) + 1 : std::uint64_t{1} << 62;
}

}  // namespace

// Places filled in before this index lanes that are gone, so callers must drop them too.
void SparkBuffers::clear() { m_lanes.clear(); }

// An equal lifetime in the bin wins, then a new lane while the bin has fewer than four, then the
// nearest. With lanes of 0.5, 1, 2 and 3, a lifetime of 1.4 goes to the lane of 1. Making a lane
// may reallocate m_lanes, so references to lanes taken before the call must not be used after it.
int SparkBuffers::lane_for(int bin, float lifetime) {
    int nearest = -1;
    int in_bin = 0;
    for (int i = 0; i < lanes(); ++i) {
        const Lane& lane = m_lanes[static_cast<std::size_t>(i)];
        if (lane.bin != bin) continue;
        if (lane.lifetime == lifetime) return i;
        ++in_bin;
        if (nearest < 0 || std::abs(lane.lifetime - lifetime) <
                               std::abs(m_lanes[static_cast<std::size_t>(nearest)].lifetime - lifetime))
            nearest = i;
    }
    if (in_bin >= lanes_per_bin) return nearest;
    Lane& made = m_lanes.emplace_back();
    made.bin = bin;
    made.lifetime = lifetime;
    return lanes() - 1;
}

// Leaves shown_until alone: write sets it beforehand, and move relies on it staying as it was.
void SparkBuffers::settle(int lane, std::uint32_t start, Place& place) {
    Lane& to = m_lanes[static_cast<std::size_t>(lane)];
    place.lane = lane;
    place.start = start;
    place.count = static_cast<std::uint32_t>(to.records.size()) - start;
    to.in_use += place.count;
    if (place.count > 0) to.stale.push_back(Range{start, start + place.count});
}

// Overwrites the place without giving back records it held, so a place in use has to be erased
// first.
void SparkBuffers::write(const engine::ParticleBurst& burst, engine::vec3 origin, int bin, Place& place) {
    const int lane = lane_for(bin, burst.lifetime);
    std::vector<SparkRecord>& records = m_lanes[static_cast<std::size_t>(lane)].records;
    // Taken before the records are appended, since settle counts what was added from it: a lane
    // growing from 100 to 130 records gives start 100 and count 30.
    const auto start = static_cast<std::uint32_t>(records.size());
    // Written where they stay, not built aside and copied there.
    spark_records(burst, origin, records);
    place.shown_until = burst.birth_frame + frames_shown(burst.lifetime);
    settle(lane, start, place);
}

void SparkBuffers::move(Place& place, int bin) {
    const Lane& from = m_lanes[static_cast<std::size_t>(place.lane)];
    // Copied out first, because erase blanks the old records and the new lane may be the same one,
    // whose array the insertion can reallocate.
    m_moving.assign(from.records.begin() + place.start, from.records.begin() + place.start + place.count);
    // A Place doesn't keep its burst's own lifetime, so the old lane's stands in for it when the
    // new lane is chosen. It is read now because lane_for may invalidate the reference.
    const float lifetime = from.lifetime;
    Place old = place;
    // Frame 0 comes before any nonzero shown_until, so the old records are blanked however late
    // the move is; otherwise the burst could be drawn in both bins. Erasing a copy keeps
    // shown_until in the caller's place.
    erase(old, 0);
    const int lane = lane_for(bin, lifetime);
    std::vector<SparkRecord>& records = m_lanes[static_cast<std::size_t>(lane)].records;
    const auto start = static_cast<std::uint32_t>(records.size());
    records.insert(records.end(), m_moving.begin(), m_moving.end());
    settle(lane, start, place);
}

void SparkBuffers::set_origin(const Place& place, engine::vec3 origin) {
    if (place.lane < 0 || place.count == 0) return;
    Lane& in = m_lanes[static_cast<std::size_t>(place.lane)];
    for (std::uint32_t i = place.start; i < place.start + place.count; ++i) in.records[i].origin = origin;
    in.stale.push_back(Range{place.start, place.start + place.count});
}

void SparkBuffers::erase(Place& place, std::uint64_t frame) {
    if (place.lane >= 0) {
        Lane& in = m_lanes[static_cast<std::size_t>(place.lane)];
        // Only the count drops. The array keeps its length, so the starts of the lane's other
        // bursts still hold.
        in.in_use -= place.count;
        if (frame < place.shown_until && place.count > 0) {
            for (std::uint32_t i = place.start; i < place.start + place.count; ++i) in.records[i].lifetime = 0.0f;
            in.stale.push_back(Range{place.start, place.start + place.count});
        }
    }
    // Back to lane -1, so erasing the same place twice does not lower in_use twice.
    place = Place{};
}

bool SparkBuffers::sparse(int lane) const {
    const Lane& in = m_lanes[static_cast<std::size_t>(lane)];
    // With 10000 records in use, a lane is sparse from 14097 gaps on; an empty one from 4097.
    return in.records.size() - in.in_use > in.in_use + tolerated_gaps;
}

void SparkBuffers::compact(int lane, std::vector<Place*>& places) {
    Lane& in = m_lanes[static_cast<std::size_t>(lane)];
    // In place, in the order the bursts lie: each moves towards the front, the lane keeps its
    // memory (a battle's lanes hold megabytes, which fresh memory would fault in page by page
    // and the next burst would copy again), and its bursts stay in the order they were born.
    std::sort(places.begin(), places.end(), [](const Place* a, const Place* b) { return a->start < b->start; });
    // Next free index at the front. Bursts of 5 records at 10 and 40 move to 0 and 5, and kept
    // ends at 10. A burst left out of places would have its records overwritten or cut off.
    std::uint32_t kept = 0;
    for (Place* place : places) {
        if (place->start != kept) {
            const auto first = in.records.begin() + place->start;
            // Source and target may overlap; a forward copy allows that because kept is below the
            // start here.
            std::copy(first, first + place->count, in.records.begin() + kept);
            place->start = kept;
        }
        kept += place->count;
    }
    in.records.resize(kept);
    in.in_use = kept;
    // Earlier ranges describe the old layout, so one range over everything replaces them.
    in.stale.assign(1, Range{0, in.in_use});
}

void SparkBuffers::upload(DrawStats& stats) {
    for (Lane& in : m_lanes) {
        if (in.stale.empty()) continue;
        if (!in.buffer) in.buffer = make_buffer();
        glBindBuffer(GL_ARRAY_BUFFER, in.buffer.get());
        const std::size_t count = in.records.size();
        if (count > in.capacity) {
            // Room for half as many again, so 1000 records reserve 1500 and the next bursts need
            // no new storage. glBufferData drops the old contents, hence the full send and the
            // cleared ranges.
            in.capacity = count + count / 2;
            in_driver(stats, [&] {
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(in.capacity) * record_bytes, nullptr,
                             GL_DYNAMIC_DRAW);
                glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count) * record_bytes, in.records.data());
            });
            in.stale.clear();
            continue;
        }
        std::sort(in.stale.begin(), in.stale.end(), [](Range a, Range b) { return a.start < b.start; });
        for (std::size_t i = 0; i < in.stale.size();) {
            Range sent = in.stale[i];
            // Ranges 0 to 100 and 150 to 200 go as one, since 150 is within 100 + 64. The max
            // matters when a later range ends inside an earlier one.
            while (++i < in.stale.size() && in.stale[i].start <= sent.end + merged_gap)
                sent.end = std::max(sent.end, in.stale[i].end);
            sent.end = std::min(sent.end, static_cast<std::uint32_t>(count));
            // Compacting a lane with no bursts left leaves an empty range, which is skipped here.
            if (sent.start >= sent.end) continue;
            in_driver(stats, [&] {
                glBufferSubData(GL_ARRAY_BUFFER, sent.start * record_bytes, (sent.end - sent.start) * record_bytes,
                                &in.records[sent.start]);
            });
        }
        in.stale.clear();
    }
}

std::uint32_t SparkBuffers::size(int lane) const {
    return static_cast<std::uint32_t>(m_lanes[static_cast<std::size_t>(lane)].records.size());
}

void SparkBuffers::bind(int lane, std::uint32_t first, GLuint corners) {
    Lane& in = m_lanes[static_cast<std::size_t>(lane)];
    // Only `first` is compared, so a change of corners alone goes unnoticed. Growth in upload
    // keeps the same buffer name, so the cached array stays valid.
    if (in.vertex_array && in.vertex_array_first == first) {
        glBindVertexArray(in.vertex_array.get());
        return;
    }
    in.vertex_array = make_vertex_array();
    in.vertex_array_first = first;
    glBindVertexArray(in.vertex_array.get());
    glBindBuffer(GL_ARRAY_BUFFER, corners);
    glEnableVertexAttribArray(attribute::position);
    glVertexAttribPointer(attribute::position, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Each attribute pointer captures the buffer bound when it is set, so this must come after the
    // corners' pointer and before the instance ones.
    glBindBuffer(GL_ARRAY_BUFFER, in.buffer.get());
    constexpr GLsizei stride = sizeof(SparkRecord);
    // Shifts every instance attribute, so that instance 0 reads record `first`.
    const std::size_t offset = first * sizeof(SparkRecord);
    auto at = [&](std::size_t bytes) { return reinterpret_cast<const void*>(offset + bytes); };
    // Four floats are read from a vec3 on, so the member after origin travels with it; the order
    // of SparkRecord's members matters to the shader.
    glVertexAttribPointer(attribute::instance0, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(SparkRecord, origin)));
    glVertexAttribPointer(attribute::instance1, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(SparkRecord, direction)));
    glVertexAttribPointer(attribute::instance2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(SparkRecord, start_color)));
    glVertexAttribPointer(attribute::instance3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(SparkRecord, end_color)));
    // The integer variant hands the values over unconverted, where the plain call would turn them
    // into floats.
    glVertexAttribIPointer(attribute::instance4, 4, GL_UNSIGNED_INT, stride, at(offsetof(SparkRecord, birth_frame)));
    for (GLuint location :
         {attribute::instance0, attribute::instance1, attribute::instance2, attribute::instance3, attribute::instance4}) {
        glEnableVertexAttribArray(location);
        // Advances once per sprite, while the corners advance per vertex.
        glVertexAttribDivisor(location, 1);
    }
}

}  // namespace backend::sdl
