#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// Writes small GIF files for the loader's tests: every frame a flat colour
// of a 4-colour palette, each frame with its own delay in hundredths of a
// second, or with no graphic control block at all when the delay is absent.
// The image data is plain LZW that never grows its table (a clear code
// before every pixel), which any decoder reads.
namespace TinyGif {

inline void put16(QByteArray &out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

inline QByteArray pixels(int count, int colour)
{
    QByteArray bytes;
    quint32 acc = 0;
    int bits = 0;
    auto code = [&](int c) {
        acc |= quint32(c) << bits;
        bits += 3;
        while (bits >= 8) {
            bytes.append(char(acc & 0xff));
            acc >>= 8;
            bits -= 8;
        }
    };
    for (int i = 0; i < count; ++i) {
        code(4); // clear
        code(colour);
    }
    code(5); // end of information
    if (bits > 0)
        bytes.append(char(acc & 0xff));
    QByteArray blocks;
    for (qsizetype at = 0; at < bytes.size(); at += 255) {
        const auto chunk = bytes.mid(at, 255);
        blocks.append(char(chunk.size()));
        blocks.append(chunk);
    }
    blocks.append(char(0));
    return blocks;
}

// One frame per entry of `delays` (hundredths of a second; nullopt: no
// control block). Each frame covers the top left `frameWidth` x
// `frameHeight` of the screen, all of it by default.
inline QByteArray make(int width, int height, const QList<std::optional<int>> &delays, int frameWidth = 0,
                       int frameHeight = 0)
{
    if (frameWidth <= 0 || frameHeight <= 0) {
        frameWidth = width;
        frameHeight = height;
    }
    QByteArray out("GIF89a");
    put16(out, width);
    put16(out, height);
    out.append(char(0x91)); // global table of 4 colours
    out.append(char(0));
    out.append(char(0));
    out.append(QByteArray::fromHex("ff0000" "00ff00" "0000ff" "ffffff"));
    for (qsizetype i = 0; i < delays.size(); ++i) {
        if (delays.at(i)) {
            out.append(QByteArray::fromHex("21f90404"));
            put16(out, *delays.at(i));
            out.append(char(0));
            out.append(char(0));
        }
        out.append(char(0x2c));
        put16(out, 0);
        put16(out, 0);
        put16(out, frameWidth);
        put16(out, frameHeight);
        out.append(char(0));
        out.append(char(2)); // LZW minimum code size
        out.append(pixels(frameWidth * frameHeight, int(i % 4)));
    }
    out.append(char(0x3b));
    return out;
}

inline QByteArray frames(int count, int delay, int width = 4, int height = 4)
{
    return make(width, height, QList<std::optional<int>>(count, delay));
}

} // namespace TinyGif
