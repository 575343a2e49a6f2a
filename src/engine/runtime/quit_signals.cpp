/*
 * Turns the quit signals into a flag that a caller polls and that nothing here clears again.
 */
#include "engine/runtime/quit_signals.hpp"

#include <csignal>
#include <initializer_list>

namespace engine {

namespace {

// A sig_atomic_t, because the handler may interrupt a read at any point.
volatile std::sig_atomic_t received = 0;

extern "C" void on_quit_signal(int) { received = 1; }

}  // namespace

void catch_quit_signals() {
    struct sigaction action {};
    action.sa_handler = on_quit_signal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool quit_signal_received() { return received != 0; }

}  // namespace engine
