#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/runtime/options.hpp"

namespace manpage {

/// The game's manual page, gravity-duel(6), in troff with the man macros: every option of
/// `options` with its value and help line, the data folder and its files, and where the
/// analytics go. `version` goes into the page's footer.
std::string manual_page(std::span<const engine::OptionSpec> options, std::string_view version);

}  // namespace manpage
