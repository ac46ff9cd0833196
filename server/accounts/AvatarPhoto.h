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

enum class Header { Fits, TooLarge, NotJpeg };

// From the JPEG's markers up to its frame header, without decoding a pixel.
Header check(const QByteArray &bytes);

// The photo decoded and encoded again, in sRGB: what followed its end and
// what it carried besides its pixels (comments, where it was taken, a
// colour profile) is gone. None when it does not decode. It takes a while:
// for a worker thread.
std::optional<QByteArray> remade(const QByteArray &bytes);

} // namespace velmorra::server::AvatarPhoto
