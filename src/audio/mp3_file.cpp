/*
 * Turns an MP3 file into PCM by feeding libmad from one input buffer that is refilled through the
 * read-ahead reader. decodeFrame drives everything: it asks fillInputBuffer for data when libmad
 * has none or runs short, then synthesises and interleaves the samples. An empty result is the
 * stop signal for decodeAll and for outside callers.
 */
#include "audio/mp3_file.h"

#include "platform/program_path.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

std::int16_t convertSample(mad_fixed_t sample)
{
    // 0x0FFFFFFF is just below 1.0 in libmad's format and shifts down to exactly 32767. Half
    // scale, 0x08000000, becomes 0x4000, or 16384. Louder samples are clipped first, since keeping
    // only 16 bits would wrap them round to the opposite sign.
    if (sample > 0x0FFFFFFF) return 32767;
    if (sample < -0x0FFFFFFF) return -32767;
    // An arithmetic shift floors; the low 16 bits of the result are the sample.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((sample >> 13) & 0xFFFF));
}

Mp3File::Mp3File(const std::string& path)
{
    file = std::fopen(path.c_str(), "rb");
    if (!file) {
        const int openError = errno;
        std::fprintf(stderr, "%s: can't open %s: %s\n", programPath, path.c_str(), std::strerror(openError));
        throw std::runtime_error("could not open " + path + ": " + std::strerror(openError));
    }
    reader = bstdfile_new(file);
    if (!reader) std::fprintf(stderr, "%s: can't create a new bstdfile_t (%s).\n", programPath, std::strerror(errno));
    mad_stream_init(&stream);
    mad_frame_init(&frame);
    mad_synth_init(&synth);
}

Mp3File::~Mp3File()
{
    bstdfile_destroy(reader);
    std::fclose(file);
    mad_synth_finish(&synth);
    mad_frame_finish(&frame);
    mad_stream_finish(&stream);
}

int Mp3File::fillInputBuffer()
{
    std::size_t remaining = 0;
    // next_frame is null until libmad has worked on a buffer. Afterwards it marks the first byte
    // not yet consumed, and the tail from there must survive the refill. Source and destination
    // can overlap, hence memmove.
    if (stream.next_frame) {
        remaining = static_cast<std::size_t>(stream.bufend - stream.next_frame);
        std::memmove(inputBuffer, stream.next_frame, remaining);
    }

    std::size_t read = 0;
    // Guard bytes from an earlier call count as part of the tail, which can therefore exceed
    // inputBufferSize; without this test the unsigned subtraction would wrap to a huge size.
    if (remaining < inputBufferSize)
        read = bstdfile_read(inputBuffer + remaining, 1, inputBufferSize - remaining, reader);
    if (read == 0) {
        if (std::ferror(file)) {
            // The reader keeps the failed read's errno and puts the caller's back.
            const int readError = reader && bstdfile_error(reader) ? bstdfile_error(reader) : errno;
            std::fprintf(stderr, "%s: read error on bit-stream (%s)\n", programPath, std::strerror(readError));
        }
        // Nothing new will come: going on would hand libmad the same short buffer forever.
        return -1;
    }

    // The array is MAD_BUFFER_GUARD bytes longer than inputBufferSize, so the zeros fit even
    // behind a full buffer.
    if (bstdfile_eof(reader)) {
        std::memset(inputBuffer + remaining + read, 0, MAD_BUFFER_GUARD);
        read += MAD_BUFFER_GUARD;
    }
    mad_stream_buffer(&stream, inputBuffer, remaining + read);
    stream.error = MAD_ERROR_NONE;
    return 0;
}

std::vector<std::uint8_t> Mp3File::decodeFrame()
{
    // stream.buffer stays null until the first mad_stream_buffer call, so this loads the first
    // data.
    if (!stream.buffer && fillInputBuffer() == -1) return {};

    while (mad_frame_decode(&frame, &stream) != 0) {
        // After a recoverable error libmad can carry on with the next frame, so damaged frames are
        // skipped silently. MAD_ERROR_BUFLEN is not in that class and only means that more input
        // is needed.
        if (MAD_RECOVERABLE(stream.error)) continue;
        if (stream.error == MAD_ERROR_BUFLEN) {
            if (fillInputBuffer() == -1) return {};
            continue;
        }
        std::fprintf(stderr, "%s: unrecoverable frame level error (%s).\n", programPath, mad_stream_errorstr(&stream));
        return {};
    }
    mad_synth_frame(&synth, &frame);

    const mad_pcm& pcm = synth.pcm;
    const bool mono = frame.header.mode == MAD_MODE_SINGLE_CHANNEL;
    // Four bytes per sample pair: a frame of 1152 samples gives 4608 bytes, for mono as well.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(pcm.length) * 4);
    std::uint8_t* out = data.data();
    for (std::size_t i = 0; i < pcm.length; ++i, out += 4) {
        const auto left = static_cast<std::uint16_t>(convertSample(pcm.samples[0][i]));
        const auto right = mono ? left : static_cast<std::uint16_t>(convertSample(pcm.samples[1][i]));
        out[0] = static_cast<std::uint8_t>(left & 0xFF);
        out[1] = static_cast<std::uint8_t>(left >> 8);
        out[2] = static_cast<std::uint8_t>(right & 0xFF);
        out[3] = static_cast<std::uint8_t>(right >> 8);
    }
    return data;
}

std::vector<std::uint8_t> Mp3File::decodeAll()
{
    std::vector<std::uint8_t> all;
    for (std::vector<std::uint8_t> data = decodeFrame(); !data.empty(); data = decodeFrame())
        all.insert(all.end(), data.begin(), data.end());
    return all;
}

void Mp3File::rewind()
{
    // The old reader holds bytes from the old position and may have its eof flag set, so it is
    // replaced instead of reused. The seek also clears the end-of-file state of the FILE itself.
    bstdfile_destroy(reader);
    std::fseek(file, 0, SEEK_SET);
    reader = bstdfile_new(file);
}
