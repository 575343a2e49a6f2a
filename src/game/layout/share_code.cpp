/*
 * Packs a scenario into a short text and unpacks it again. The payload is a version byte, a count
 * byte, 34 bits for each planet, zero bits up to a whole byte, a name length byte, the name and a
 * checksum; the text is the prefix, the version and a dash before the base64 of that. Both
 * directions walk the same fields in the same order with the same units and widths, so they have
 * to change together. Planet names are not carried; decoding numbers the planets instead.
 */
#include "game/layout/share_code.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/layout/scenario_file.hpp"

namespace game::share_code {

namespace {

// A character's place in this string is its 6-bit value for both writing and reading, so
// reordering it would make existing codes unreadable.
constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr float position_unit = 16.0f;
constexpr float scale_unit = 500.0f;
// Centred on 2048 in steps of 1/16, 12 bits reach from -128 to (4095 - 2048) / 16 = 127.9375. For
// the scale, 10 bits in steps of 1/500 reach 1023 / 500 = 2.046.
constexpr int position_bits = 12;
constexpr int scale_bits = 10;
constexpr int planet_bits = 2 * position_bits + scale_bits;
constexpr std::size_t checksum_bytes = 4;

std::uint32_t crc32(const std::vector<std::uint8_t>& bytes, std::size_t count) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // constant is mixed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

class BitWriter {
public:
    // Appends the low `bits` bits of `value`, highest first. A zero byte is added whenever the
    // previous one is full, so unused bits at the end stay 0: putting 5 in 3 bits into an empty
    // writer gives 101 and five zeros, 0xA0.
    void put(std::uint32_t value, int bits) {
        for (int b = bits - 1; b >= 0; --b) {
            if (m_used % 8 == 0) m_bytes.push_back(0);
            if ((value >> b) & 1u) m_bytes.back() |= static_cast<std::uint8_t>(0x80u >> (m_used % 8));
            ++m_used;
        }
    }
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_used = 0;
};

class BitReader {
public:
    // `start` counts bytes. The reader keeps a reference, so the bytes must outlive it, and take
    // does not check for the end: the caller has to compare lengths before reading.
    BitReader(const std::vector<std::uint8_t>& bytes, std::size_t start) : m_bytes(bytes), m_at(start * 8) {}
    std::uint32_t take(int bits) {
        std::uint32_t value = 0;
        for (int b = 0; b < bits; ++b, ++m_at)
            value = (value << 1) | ((m_bytes[m_at / 8] >> (7 - m_at % 8)) & 1u);
        return value;
    }
    /// The next whole byte after what was read.
    std::size_t byte_end() const { return (m_at + 7) / 8; }

private:
    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_at;
};

// Rounds to the nearest step and clamps to what the bits can hold. A centred field is shifted by
// half its range so that negative values fit an unsigned number: x = -3.1 gives -49.6, rounded to
// -50, plus 2048 is 1998. A value that is not finite becomes 0, because clamp would let a NaN
// through to the integer cast, which is undefined for it.
std::uint32_t quantize(float value, float unit, int bits, bool centred) {
    const float half = centred ? static_cast<float>(1 << (bits - 1)) : 0.0f;
    const float top = static_cast<float>((1 << bits) - 1);
    const float q = std::isfinite(value) ? std::round(value * unit) + half : 0.0f;
    return static_cast<std::uint32_t>(std::clamp(q, 0.0f, top));
}

float unquantize(std::uint32_t q, float unit, int bits, bool centred) {
    // Signed, since q may lie below the middle: 1998 - 2048 is -50, which gives -3.125 at 16 steps
    // per unit.
    const std::int64_t half = centred ? std::int64_t{1} << (bits - 1) : 0;
    return static_cast<float>(static_cast<std::int64_t>(q) - half) / unit;
}

// Cuts to at most `limit` bytes without splitting a UTF-8 sequence.
std::string cut_name(std::string name, std::size_t limit) {
    if (name.size() <= limit) return name;
    // `end` is the first byte to be dropped. While that is a continuation byte, the cut would fall
    // inside a character, so it moves left to the character's start: with a limit of 24 and a
    // two-byte character at 23 and 24, the name keeps 23 bytes.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    name.resize(end);
    return name;
}

std::string to_base64(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    std::uint32_t buffer = 0;
    int held = 0;
    for (std::uint8_t byte : bytes) {
        buffer = (buffer << 8) | byte;
        held += 8;
        while (held >= 6) {
            held -= 6;
            text.push_back(alphabet[(buffer >> held) & 63u]);
        }
    }
    // Leftover bits are filled up with zeros on the right and no padding character follows. The
    // single byte 0xFF gives 63 and then 110000, which is 48, so the text is "_w".
    if (held > 0) text.push_back(alphabet[(buffer << (6 - held)) & 63u]);
    return text;
}

// `offset` is where `text` begins in the whole code, so that the position in the message counts
// from the code's first character, starting at 1.
engine::Result<std::vector<std::uint8_t>> from_base64(std::string_view text, std::size_t offset) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t buffer = 0;
    int held = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t digit = alphabet.find(text[i]);
        if (digit == std::string_view::npos)
            return engine::failure("the code has a character that does not belong in it at position " +
                                   std::to_string(offset + i + 1) + "; copy the code again whole");
        buffer = (buffer << 6) | static_cast<std::uint32_t>(digit);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<std::uint8_t>(buffer >> held));
        }
    }
    // Up to 7 bits left over are dropped as the writer's filling: two characters hold 12 bits, one
    // byte and 4 spare bits.
    return bytes;
}

engine::Error damaged() {
    return engine::failure("the code is damaged or cut short (its check does not match); copy the code again whole");
}

}  // namespace

std::string encode(const GameConfig& scenario) {
    // The count is written in 8 bits, which the limit of 250 planets fits.
    const std::size_t count = std::min(scenario.planets.size(), ScenarioFile::max_planets);
    BitWriter bits;
    bits.put(static_cast<std::uint32_t>(version), 8);
    bits.put(static_cast<std::uint32_t>(count), 8);
    for (std::size_t i = 0; i < count; ++i) {
        const PlanetConfig& planet = scenario.planets[i];
        bits.put(quantize(planet.x, position_unit, position_bits, true), position_bits);
        bits.put(quantize(planet.z, position_unit, position_bits, true), position_bits);
        bits.put(quantize(planet.scale, scale_unit, scale_bits, false), scale_bits);
    }
    std::vector<std::uint8_t> bytes = bits.take();
    const std::string name = cut_name(scenario.name, max_name_bytes);
    bytes.push_back(static_cast<std::uint8_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    const std::uint32_t check = crc32(bytes, bytes.size());
    // High byte first, the order in which decode puts the checksum together again.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(check >> shift));
    // The version byte leads the payload as well, so the checksum covers it.
    return std::string(prefix) + std::to_string(version) + "-" + to_base64(bytes);
}

engine::Result<GameConfig> decode(std::string_view code) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!code.empty() && space(code.front())) code.remove_prefix(1);
    while (!code.empty() && space(code.back())) code.remove_suffix(1);
    if (code.empty()) return engine::failure("there is no code to read");
    if (!code.starts_with(prefix)) return engine::failure("this is not a scenario code (they start with \"GD1-\")");
    const std::size_t dash = code.find('-');
    if (dash == std::string_view::npos) return damaged();
    const std::string_view number = code.substr(prefix.size(), dash - prefix.size());
    if (number != std::to_string(version))
        return engine::failure("this code was made by another version of the game (\"" +
                               std::string(code.substr(0, dash + 1)) + "\"); this game reads \"GD1-\" codes");
    // The largest code encode makes passes: 250 planets and 24 name bytes are 1094 bytes with the
    // checksum, thus 1459 characters after "GD1-". Checking here bounds the work and memory spent
    // on a pasted text.
    if (code.size() > max_code_length)
        return engine::failure("the code is longer than any scenario code (" + std::to_string(code.size()) +
                               " characters)");
    engine::Result<std::vector<std::uint8_t>> read = from_base64(code.substr(dash + 1), dash + 1);
    if (!read) return engine::failure(read.error());
    const std::vector<std::uint8_t>& bytes = *read;
    // Version, count, name length and the checksum at the least.
    if (bytes.size() < 3 + checksum_bytes) return damaged();
    const std::size_t body = bytes.size() - checksum_bytes;
    std::uint32_t stored = 0;
    for (std::size_t i = body; i < bytes.size(); ++i) stored = (stored << 8) | bytes[i];
    if (crc32(bytes, body) != stored || bytes[0] != version) return damaged();

    BitReader bits(bytes, 1);
    const std::size_t count = bits.take(8);
    if (count > ScenarioFile::max_planets)
        return engine::failure("the code holds " + std::to_string(count) + " planets; a scenario keeps at most " +
                               std::to_string(ScenarioFile::max_planets));
    // Version and count, the planets, the name's length.
    if (2 + (count * planet_bits + 7) / 8 + 1 > body) return damaged();
    // The planets and the name length byte are now known to lie before the checksum, so the reads
    // below stay in bounds. For 9 planets that took 2 + 39 + 1 = 42 bytes.
    GameConfig scenario;
    for (std::size_t i = 0; i < count; ++i) {
        PlanetConfig planet;
        planet.name = "Planet - " + std::to_string(i);
        planet.x = unquantize(bits.take(position_bits), position_unit, position_bits, true);
        planet.z = unquantize(bits.take(position_bits), position_unit, position_bits, true);
        planet.scale = unquantize(bits.take(scale_bits), scale_unit, scale_bits, false);
        if (!is_placeable(planet))
            return engine::failure("planet " + std::to_string(i + 1) + " of the code has no size; the code is damaged");
        scenario.planets.push_back(std::move(planet));
    }
    // Skips the filling bits after the last planet: with 9 planets the reader stands at bit 16 +
    // 306 = 322, and (322 + 7) / 8 is byte 41.
    const std::size_t at = bits.byte_end();
    const std::size_t name_bytes = bytes[at];
    // The name has to end exactly where the checksum starts, so a wrong length or surplus bytes
    // are refused.
    if (at + 1 + name_bytes != body) return damaged();
    scenario.name.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at + 1),
                         bytes.begin() + static_cast<std::ptrdiff_t>(body));
    return scenario;
}

}  // namespace game::share_code
