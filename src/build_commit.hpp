#pragma once

#include <string_view>

/// The commit the game was built from, for --version: its id's first twelve hex digits, with
/// "-dirty" when the build had changes not committed, or "unknown" for a build from outside git
/// (a source tarball). Its source is written at build time, and only the game's executable
/// links it, so a new commit relinks the game alone.
std::string_view build_commit();
