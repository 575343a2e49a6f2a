#pragma once

#include <optional>

namespace backend::sdl {

/// What happened to the window, as far as drawing cares.
enum class WindowChange { hidden, shown, focus_lost, focus_gained };

/// When the frame loop draws. Out of sight (hidden, minimised) it draws nothing and tells the
/// game once that it went to the background; without the focus it draws at most
/// `unfocused_rate` frames a second; in a scene with a calm rate, once the player has done
/// nothing for `calm_after` seconds, at most that rate; otherwise every frame.
class DrawPolicy {
public:
    static constexpr double unfocused_rate = 30.0;
    static constexpr double calm_after = 1.0;

    void change(WindowChange change);
    bool visible() const { return m_visible; }
    bool focused() const { return m_focused; }
    /// True once after the window went out of sight.
    bool take_backgrounded();
    /// True once after the window was shown or uncovered: what the screen showed of it may be
    /// gone, so the next frame is drawn even if it looks as the last one.
    bool take_exposed();
    /// The player did something (any event from a device) at `seconds` of real time.
    void player_acted(double seconds) { m_last_action = seconds; }
    /// Whether to draw at `seconds` of real time in a scene whose calm rate is `calm_rate`
    /// (0: none); a frame drawn is remembered as drawn then.
    bool draw_now(double seconds, double calm_rate = 0.0);

private:
    bool m_visible = true;
    bool m_focused = true;
    bool m_backgrounded = false;
    bool m_exposed = false;
    std::optional<double> m_last_drawn;
    double m_last_action = 0.0;
};

}  // namespace backend::sdl
