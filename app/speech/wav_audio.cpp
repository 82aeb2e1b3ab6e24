/*
 * Turns RIFF/WAVE bytes into PCM and back. Reading walks the chunks from offset 12, takes the
 * format from "fmt " and returns at the first "data" chunk; writing puts out one chunk of each
 * after the RIFF header.
 */
#include "wav_audio.h"

#include <QtEndian>

namespace tanviro {
namespace {

// Checks no bounds: the caller makes sure that four bytes exist at the offset.
quint32 u32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 u16(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

} // namespace

std::optional<WavAudio> readWav(const QByteArray &bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    WavAudio audio;
    bool haveFormat = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = qsizetype(u32(bytes, at + 4));
        const qsizetype body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > bytes.size())
                return std::nullopt;
            const quint16 format = u16(bytes, body);
            audio.channels = u16(bytes, body + 2);
            audio.sampleRate = int(u32(bytes, body + 4));
            audio.bitsPerSample = u16(bytes, body + 14);
            // With 0xFFFE the format code is read from offset 24 of the chunk instead, and has to
            // be 1 there.
            const bool pcm = format == 1 || (format == 0xFFFE && size >= 40 && body + 26 <= bytes.size() &&
                                             u16(bytes, body + 24) == 1);
            if (!pcm || audio.channels < 1 || audio.channels > 8 || audio.sampleRate < 1 ||
                audio.sampleRate > 384000 ||
                (audio.bitsPerSample != 8 && audio.bitsPerSample != 16 && audio.bitsPerSample != 24 &&
                 audio.bitsPerSample != 32))
                return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            // Without a format frameBytes() is 0, and the remainder below would divide by zero.
            if (!haveFormat)
                return std::nullopt;
            const qsizetype available = std::min(size, bytes.size() - body);
            // Drops a partial last frame: of 10 bytes in 16-bit stereo, 4 bytes a frame, 8 are
            // kept.
            const qsizetype whole = available - available % audio.frameBytes();
            if (whole < audio.frameBytes())
                return std::nullopt;
            audio.pcm = bytes.mid(body, whole);
            return audio;
        }
        // Chunks are padded to an even length, so a size of 5 moves on by 8 + 6 bytes.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

QByteArray writeWav(const WavAudio &audio)
{
    QByteArray out;
    const auto put32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    const auto put16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    out.append("RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the format chunk
    // and 8 for the data chunk's header make 36.
    put32(quint32(36 + audio.pcm.size()));
    out.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(quint16(audio.channels));
    put32(quint32(audio.sampleRate));
    put32(quint32(audio.sampleRate * audio.frameBytes()));
    put16(quint16(audio.frameBytes()));
    put16(quint16(audio.bitsPerSample));
    out.append("data");
    put32(quint32(audio.pcm.size()));
    out.append(audio.pcm);
    return out;
}

} // namespace tanviro
