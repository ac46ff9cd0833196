#pragma once

#include <QByteArray>
#include <QFuture>

#include <memory>
#include <optional>

class QThreadPool;

namespace velmorra::server {

struct PhotoDecodeJobs;

// Uploaded photos made again (AvatarPhoto::remade) on threads of their own,
// a few at a time, with a bounded number waiting: a flood of uploads takes
// no thread from Qt's global pool, where passwords are hashed, and holds no
// more than its queue.
class PhotoDecodeQueue {
public:
    // Photos of bounded cost (AvatarPhoto::MaxScans) take up to about 40 ms
    // each: two threads leave the other cores to hashing and the event loop,
    // and a full queue is done within half a second. A person sends a photo
    // now and then: the app windows of one machine stay well inside it.
    static constexpr int Threads = 2;
    static constexpr int Waiting = 16;

    PhotoDecodeQueue();
    // What waits is dropped unread; what runs ends, its photo unused. Whoever
    // awaits either gets none at once.
    ~PhotoDecodeQueue();
    PhotoDecodeQueue(const PhotoDecodeQueue &) = delete;
    PhotoDecodeQueue &operator=(const PhotoDecodeQueue &) = delete;

    // The photo made again, none when it does not decode; no future at all,
    // at once, when Threads + Waiting photos are already in the queue.
    std::optional<QFuture<std::optional<QByteArray>>> remade(QByteArray jpeg);

    // The threads photos are decoded on, shared by the queues of the process.
    // Never destroyed: the end of the process leaves its idle threads alone.
    static QThreadPool &pool();

private:
    std::shared_ptr<PhotoDecodeJobs> m_jobs;
};

} // namespace velmorra::server
