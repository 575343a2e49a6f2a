#pragma once

namespace engine {

/// From now on SIGTERM, SIGINT and SIGHUP (the terminal closing, a session logging out) ask the
/// game to quit instead of killing it, so that the quit step still saves what it saves.
void catch_quit_signals();

/// One of those signals has arrived since catch_quit_signals.
bool quit_signal_received();

}  // namespace engine
