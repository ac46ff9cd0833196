#pragma once

#include <QImage>

class QVideoFrame;

namespace velmorra {

// A video frame as a plain image, converted on the CPU for the planar and
// packed formats a decoder hands out (I420, YV12, NV12, NV21 and 32-bit RGB),
// in the frame's own colour space and range. QVideoFrame::toImage() converts
// through a graphics context of its own, made on first use and kept as long as
// the thread lives: several megabytes held for the rest of the run after a
// two-second intro. Other formats still go through it.
QImage videoFrameImage(const QVideoFrame &frame);

} // namespace velmorra
