#include "accounts/PhotoDecodeQueue.h"

#include "accounts/AvatarPhoto.h"

#include <QMutex>
#include <QPromise>
#include <QRunnable>
#include <QSemaphore>
#include <QSet>
#include <QThreadPool>
#include <QWaitCondition>

namespace velmorra::server {

class PhotoDecodeJob;

// What a queue's jobs share with it, and keep once it is gone.
struct PhotoDecodeJobs {
    QSemaphore places{PhotoDecodeQueue::Threads + PhotoDecodeQueue::Waiting};
    QMutex mutex;
    bool open = true;                  // false once the queue is gone
    QSet<PhotoDecodeJob *> unanswered; // waiting or running, their promise not finished
    int running = 0;
    QWaitCondition ended;
};

class PhotoDecodeJob : public QRunnable {
public:
    PhotoDecodeJob(std::shared_ptr<PhotoDecodeJobs> jobs, QByteArray jpeg)
        : m_jobs(std::move(jobs)), m_jpeg(std::move(jpeg))
    {
        m_promise.start();
    }
    ~PhotoDecodeJob() override { m_jobs->places.release(); }

    QFuture<std::optional<QByteArray>> future() { return m_promise.future(); }

    void run() override
    {
        {
            const QMutexLocker lock(&m_jobs->mutex);
            if (!m_jobs->open)
                return;
            ++m_jobs->running;
        }
        auto photo = AvatarPhoto::remade(m_jpeg);
        const QMutexLocker lock(&m_jobs->mutex);
        --m_jobs->running;
        m_jobs->ended.wakeAll();
        if (!m_jobs->open)
            return;
        m_jobs->unanswered.remove(this);
        answer(std::move(photo));
    }

    // With the queue's lock held: the promise is finished once, by the job
    // or by its queue, and always with a value for the awaiting coroutine.
    void answer(std::optional<QByteArray> photo)
    {
        m_promise.addResult(std::move(photo));
        m_promise.finish();
    }

private:
    std::shared_ptr<PhotoDecodeJobs> m_jobs;
    QByteArray m_jpeg;
    QPromise<std::optional<QByteArray>> m_promise;
};

PhotoDecodeQueue::PhotoDecodeQueue() : m_jobs(std::make_shared<PhotoDecodeJobs>()) {}

PhotoDecodeQueue::~PhotoDecodeQueue()
{
    QMutexLocker lock(&m_jobs->mutex);
    m_jobs->open = false;
    // A job in the set is alive: a running one cannot end before it has this lock.
    for (auto *job : std::as_const(m_jobs->unanswered)) {
        job->answer(std::nullopt);
        if (pool().tryTake(job))
            delete job;
    }
    m_jobs->unanswered.clear();
    // Qt's image readers and writers are torn down as the process ends,
    // under any decode still running then: those running are waited for, a
    // bounded photo at a time per thread.
    while (m_jobs->running > 0)
        m_jobs->ended.wait(lock.mutex());
}

std::optional<QFuture<std::optional<QByteArray>>> PhotoDecodeQueue::remade(QByteArray jpeg)
{
    if (!m_jobs->places.tryAcquire())
        return std::nullopt;
    auto *job = new PhotoDecodeJob(m_jobs, std::move(jpeg));
    auto future = job->future();
    {
        const QMutexLocker lock(&m_jobs->mutex);
        m_jobs->unanswered.insert(job);
    }
    pool().start(job);
    return future;
}

QThreadPool &PhotoDecodeQueue::pool()
{
    static auto *const threads = [] {
        auto *pool = new QThreadPool;
        pool->setMaxThreadCount(Threads);
        return pool;
    }();
    return *threads;
}

} // namespace velmorra::server
