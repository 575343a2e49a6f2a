/*
 * Builds a WAV file in memory: a 44-byte header, its numbers written byte by byte as little-endian
 * whatever the host's order, then the samples as 16-bit integers.
 */
#include "tools/synth/wav_writer.hpp"

#include <algorithm>
#include <cstdint>

namespace content::synth {
namespace {

void put_u32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put_u16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}

}  // namespace

std::string encode_wav(const Signal& samples) {
    const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + data_size);
    out += "RIFF";
    // Counts what follows this field: 36 more header bytes and the data.
    put_u32(out, 36 + data_size);
    out += "WAVEfmt ";
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, 1);  // mono
    put_u32(out, sample_rate);
    put_u32(out, sample_rate * 2);
    put_u16(out, 2);
    put_u16(out, 16);
    out += "data";
    put_u32(out, data_size);
    for (float s : samples) {
        // The scale is symmetric: 1.0 becomes 32767 and -1.0 becomes -32767, so both ends fit 16
        // bits.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put_u16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return out;
}

}  // namespace content::synth
