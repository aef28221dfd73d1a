// Quality-driven VBR that libvorbis derives from a 96 kbit/s target: the managed set-up picks
// the quality, then bitrate management is switched off so the encoder is free to follow the
// music. The header then states the target as nominal and leaves the bounds unset (0).
#include "tools/music/vorbis_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace {

void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> encodeVorbis(std::span<const float> samples, int rate) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_setup_managed(&info, 1, rate, -1, nominalBitrate, -1) != 0 ||
        vorbis_encode_ctl(&info, OV_ECTL_RATEMANAGE2_SET, nullptr) != 0 ||
        vorbis_encode_setup_init(&info) != 0)
        throw std::runtime_error("libvorbis refuses the encoder set-up");
    info.bitrate_upper = 0;
    info.bitrate_lower = 0;

    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, oggSerialNumber);

    std::vector<uint8_t> out;
    ogg_packet identification, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // The audio must start on a page of its own.
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    // Packets come out one block behind the input; the end-of-stream packet carries the
    // exact sample count, which libogg writes as the last page's granule position.
    const auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) appendPage(out, page);
            }
        }
    };
    constexpr size_t chunk = 4096;
    for (size_t done = 0; done < samples.size(); done += chunk) {
        const size_t n = std::min(chunk, samples.size() - done);
        float** buffer = vorbis_analysis_buffer(&dsp, int(n));
        std::copy_n(samples.begin() + done, n, buffer[0]);
        vorbis_analysis_wrote(&dsp, int(n));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
