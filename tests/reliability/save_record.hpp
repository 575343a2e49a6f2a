#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/json.hpp"

namespace test {

/// The payload of save `sequence`: its length (1 to about 16 KB) and bytes both follow from
/// the number, so that consecutive saves differ in size and a torn file cannot pass for either.
inline std::string save_payload(std::uint64_t sequence) {
    std::size_t length = 1 + (sequence * 7919) % 16000;
    std::string payload(length, ' ');
    for (std::size_t i = 0; i < length; ++i) payload[i] = static_cast<char>('a' + (sequence + i) % 26);
    return payload;
}

/// One save of the crash-safety test: {"sequence":N,"payload":"..."}.
inline std::string make_save_record(std::uint64_t sequence) {
    return engine::to_compact_text(engine::Json{{"sequence", sequence}, {"payload", save_payload(sequence)}});
}

/// The sequence number of a whole save, or nothing when the text is anything else.
inline std::optional<std::uint64_t> read_save_record(const std::string& text) {
    engine::Result<engine::Json> json = engine::parse_json(text);
    if (!json || !json->is_object()) return std::nullopt;
    auto sequence = json->find("sequence");
    auto payload = json->find("payload");
    if (sequence == json->end() || payload == json->end() || !sequence->is_number_unsigned() || !payload->is_string())
        return std::nullopt;
    auto n = sequence->get<std::uint64_t>();
    if (payload->get<std::string>() != save_payload(n)) return std::nullopt;
    return n;
}

}  // namespace test
