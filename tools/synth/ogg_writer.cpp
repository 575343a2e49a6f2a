/*
 * Encodes a mono float signal as an Ogg Vorbis stream in memory. encode_ogg clamps the samples
 * chunk by chunk and hands them to Encoder, which runs them through libvorbis's analysis and
 * bitrate stages and packs the resulting packets into libogg pages, appended to one output string.
 * The order of calls matters: the headers once, then the samples, then a single empty write that
 * ends the stream.
 */
#include "tools/synth/ogg_writer.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace content::synth {
namespace {

// Any fixed number: a random one (the usual choice) would change the bytes on every build.
constexpr int stream_serial = 0x47445553;
constexpr std::size_t samples_per_write = 4096;

// The page only points into libogg's own buffers, which later stream calls may reuse, so its bytes
// are copied at once.
void append_page(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

/// libvorbis's encoder state, released on every path out.
class Encoder {
public:
    explicit Encoder(float quality) {
        vorbis_info_init(&m_info);
        if (vorbis_encode_init_vbr(&m_info, 1, sample_rate, quality) != 0) {
            // A destructor does not run when its constructor throws, so the one struct set up so
            // far is cleared here.
            vorbis_info_clear(&m_info);
            throw std::runtime_error("libvorbis refuses the encoding settings");
        }
        vorbis_comment_init(&m_comment);
        vorbis_analysis_init(&m_dsp, &m_info);
        vorbis_block_init(&m_dsp, &m_block);
        ogg_stream_init(&m_stream, stream_serial);
    }
    ~Encoder() {
        // Teardown reverses the setup; the DSP state points at m_info, so that goes last.
        ogg_stream_clear(&m_stream);
        vorbis_block_clear(&m_block);
        vorbis_dsp_clear(&m_dsp);
        vorbis_comment_clear(&m_comment);
        vorbis_info_clear(&m_info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    void write_headers(std::string& out) {
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&m_dsp, &m_comment, &identification, &comments, &codebooks);
        ogg_stream_packetin(&m_stream, &identification);
        ogg_stream_packetin(&m_stream, &comments);
        ogg_stream_packetin(&m_stream, &codebooks);
        // The audio starts on a page of its own, as decoders expect.
        ogg_page page;
        while (ogg_stream_flush(&m_stream, &page) != 0) append_page(out, page);
    }

    /// Feeds `count` samples (none: the end of the stream) and appends every finished page.
    void write(const float* samples, std::size_t count, std::string& out) {
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&m_dsp, static_cast<int>(count));
            std::memcpy(buffer[0], samples, count * sizeof(float));
        }
        // A count of zero marks the end of the stream for libvorbis, so no samples may follow it.
        vorbis_analysis_wrote(&m_dsp, static_cast<int>(count));
        // libvorbis holds samples back until a whole block is ready, so one write may yield no
        // blocks or several.
        while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1) {
            vorbis_analysis(&m_block, nullptr);
            vorbis_bitrate_addblock(&m_block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&m_dsp, &packet) == 1) {
                ogg_stream_packetin(&m_stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&m_stream, &page) != 0) append_page(out, page);
            }
        }
        ogg_page page;
        // Flushing also emits a page that is not yet full, so nothing stays behind at the end.
        if (count == 0)
            while (ogg_stream_flush(&m_stream, &page) != 0) append_page(out, page);
    }

private:
    vorbis_info m_info{};
    vorbis_comment m_comment{};
    vorbis_dsp_state m_dsp{};
    vorbis_block m_block{};
    ogg_stream_state m_stream{};
};

}  // namespace

std::string encode_ogg(const Signal& samples, float quality) {
    Encoder encoder(quality);
    std::string out;
    encoder.write_headers(out);
    std::vector<float> chunk;
    // 10000 samples go in as 4096, 4096 and 1808; an empty signal skips the loop but still gets
    // its headers and end.
    for (std::size_t at = 0; at < samples.size(); at += samples_per_write) {
        const std::size_t count = std::min(samples_per_write, samples.size() - at);
        chunk.assign(samples.begin() + static_cast<std::ptrdiff_t>(at),
                     samples.begin() + static_cast<std::ptrdiff_t>(at + count));
        for (float& s : chunk) s = std::clamp(s, -1.0f, 1.0f);
        encoder.write(chunk.data(), count, out);
    }
    encoder.write(nullptr, 0, out);
    return out;
}

}  // namespace content::synth
