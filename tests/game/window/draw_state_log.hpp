#pragma once

#include <map>
#include <string>
#include <vector>

namespace window_test {

/// Every GL draw call of this process while it lives, by the state it is drawn in as far as a
/// software driver builds code for it: the program, blending, depth, culling, colour mask, the
/// primitive, the vertex layout, and the sampling of the texture the program reads. A driver
/// such as Mesa's builds a variant of a shader the first time it meets such a state, at the
/// draw, tens of milliseconds each; a state first met after the first frame is such a stall.
///
/// A frame begins at each viewport set larger than one pixel (a rehearsal draws into one).
/// Wraps libepoxy's entry points of the draws and the viewport; one log at a time.
class DrawStateLog {
public:
    DrawStateLog();
    ~DrawStateLog();
    DrawStateLog(const DrawStateLog&) = delete;
    DrawStateLog& operator=(const DrawStateLog&) = delete;

    /// Whether the draws could be wrapped (the GL library's entry points were found).
    bool watching() const { return m_watching; }
    /// Frames begun so far.
    int frames() const { return m_frames; }
    /// The states first met in a frame after the first, each with that frame's number.
    std::vector<std::string> met_after_the_first_frame() const;

    /// For the wrapped draws.
    void draw(unsigned mode);
    void viewport(int width, int height);

private:
    bool m_watching = false;
    int m_frames = 0;  // 0: before the first frame, its rehearsal
    std::map<std::string, int> m_first_met;  // state → the frame it was first met in
    std::map<unsigned, bool> m_samples;      // program → whether it reads a texture
};

}  // namespace window_test
