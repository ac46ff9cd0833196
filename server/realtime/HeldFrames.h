#pragma once

#include <QList>
#include <QtGlobal>

namespace velmorra::server {

// The memory a socket's write buffer keeps for what the system has not taken
// yet: a frame's bytes sit in one block, freed only once its last byte is
// taken, so a peer that took most of a large frame still holds all of it.
class HeldFrames {
public:
    // Small frames share a block, as the write buffer packs them.
    static constexpr qint64 SharedBlock = 16 * 1024;

    // A frame of `bytes` went into the buffer.
    void add(qint64 bytes);
    // The buffer now has `waiting` bytes left for the system: what it holds for them.
    qint64 holding(qint64 waiting);

private:
    QList<qint64> m_blocks; // not wholly taken, oldest first
    qint64 m_sum = 0;
};

} // namespace velmorra::server
