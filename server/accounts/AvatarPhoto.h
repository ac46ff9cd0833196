#pragma once

#include <QByteArray>

#include <optional>

namespace velmorra::server::AvatarPhoto {

// A profile photo as the server takes it: a JPEG no larger than the app
// makes (480 x 480), kept as its pixels alone.
constexpr int MaxSide = 480;

// A person trying photos on sends a few in a minute; ten bounds what one
// account makes the server decode to one photo every six seconds.
constexpr int UploadsPerWindow = 10;
constexpr qint64 UploadWindowMs = 60 * 1000;

// A progressive JPEG is drawn in scans, each a pass over every block of a
// component, so that its decoding costs its scans times its blocks whatever
// its size in bytes: 2 MiB of two-byte scans over 480 x 480 take seconds.
// The app sends one scan; libjpeg's progressive script makes 10 of a colour
// photo, 14 of an RGB one, 6 of a grey one. At 64, such a photo decodes in
// about 9 ms, and the heaviest real photo of 480 x 480 in about 35 ms.
constexpr int MaxScans = 64;

enum class Header { Fits, TooLarge, TooManyScans, NotJpeg };

// From the JPEG's markers alone, without decoding a pixel: its frame header,
// then how many scans follow.
Header check(const QByteArray &bytes);

// The photo decoded and encoded again, in sRGB: what followed its end and
// what it carried besides its pixels (comments, where it was taken, a
// colour profile) is gone. None when it does not decode. It takes a while:
// for a worker thread.
std::optional<QByteArray> remade(const QByteArray &bytes);

} // namespace velmorra::server::AvatarPhoto
