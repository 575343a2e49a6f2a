#pragma once

#include <cstdint>
#include <vector>

#include "backend/sdl/burst_sparks.hpp"
#include "backend/sdl/draw_stats.hpp"
#include "backend/sdl/gl_objects.hpp"

namespace backend::sdl {

/// The spark records of the bursts a scene shows, kept in GPU buffers between frames. The sparks
/// are drawn in bins, one draw each: a bin is a place in the frame's transparent draws (before a
/// mesh blended over what is behind it, or after them all), so that fog hides the explosions
/// under it and not those above. A bin has a buffer (a lane) for each lifetime of its bursts, up
/// to a few: bursts then die in the order they were born in each, so that a draw can start at the
/// first burst still shown. A burst's records are written to its lane once and stay where they
/// are until the burst goes, moves or changes bin, so a frame sends only the sparks born in it.
/// Needs a current GL context for its whole life.
class SparkBuffers {
public:
    /// Where the records of one burst lie.
    struct Place {
        int lane = -1;  // none yet
        std::uint32_t start = 0;
        std::uint32_t count = 0;
        std::uint64_t shown_until = 0;  // from this frame on none of its sparks is shown
    };

    void clear();
    /// Writes the records of `burst`, from `origin`, to the end of a lane of `bin`.
    void write(const engine::ParticleBurst& burst, engine::vec3 origin, int bin, Place& place);
    /// Copies a written burst's records to a lane of `bin`.
    void move(Place& place, int bin);
    int bin_of(const Place& place) const { return m_lanes[static_cast<std::size_t>(place.lane)].bin; }
    void set_origin(const Place& place, engine::vec3 origin);
    /// Forgets the records. Those of sparks still shown at `frame` are blanked on the GPU too;
    /// the others are left as they are, since the shader no longer shows them.
    void erase(Place& place, std::uint64_t frame);

    int lanes() const { return static_cast<int>(m_lanes.size()); }
    int lane_bin(int lane) const { return m_lanes[static_cast<std::size_t>(lane)].bin; }
    /// Whether records no burst uses fill more of the lane's buffer than those in use.
    bool sparse(int lane) const;
    /// Writes the records of `places` (every burst of the lane) one after the other again.
    void compact(int lane, std::vector<Place*>& places);

    /// Sends the records written since the last upload.
    void upload(DrawStats& stats);
    /// Records in the lane's buffer, used or not.
    std::uint32_t size(int lane) const;
    /// Binds a vertex array of the lane's records from `first` on, each drawn as a sprite of
    /// the corners in `corners` (four vec2). The array is made again when `first` moves, never
    /// pointed elsewhere: Mesa takes a vertex array pointed anew to be of another layout, and
    /// builds its vertex stage again for it.
    void bind(int lane, std::uint32_t first, GLuint corners);

private:
    struct Range {
        std::uint32_t start;
        std::uint32_t end;
    };
    struct Lane {
        int bin = 0;
        float lifetime = 0.0f;  // of its bursts
        std::vector<SparkRecord> records;
        std::uint32_t in_use = 0;
        GlBuffer buffer;
        std::size_t capacity = 0;  // records the GPU buffer holds
        GlVertexArray vertex_array;
        std::uint32_t vertex_array_first = 0;  // the record it starts at
        std::vector<Range> stale;
    };
    /// The lane of `bin` for bursts of that lifetime: made if the bin has room for one more.
    int lane_for(int bin, float lifetime);
    /// Makes `place` the records of the lane from `start` to its end, just written.
    void settle(int lane, std::uint32_t start, Place& place);

    std::vector<Lane> m_lanes;
    std::vector<SparkRecord> m_moving;  // a moved burst's records, reused
};

}  // namespace backend::sdl
