/*
 * Shows a GIF by working out from the clock which frame is due, not by counting timer calls.
 * Setting the address or size, once the item is complete, leads through start() to show(), either
 * at once from the loader's cache or later through fetch(). show() resets the time origin, and
 * follow() decides whether frames turn; while they do, tick() picks the frame, asks for a repaint
 * and books its own next call through m_next.
 */
#include "messages/AnimatedGif.h"

#include "hub/HubContext.h"

#include <QPainter>
#include <QPointer>

namespace velmorra {

AnimatedGif::AnimatedGif(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setClip(true);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptTouchEvents(false);
}

AnimatedGif::~AnimatedGif()
{
    m_next.cancel();
}

GifLoader *AnimatedGif::loader() const
{
    return GifLoader::current();
}

// Null without a hub context; the item then stays on its first frame.
Clock *AnimatedGif::clock() const
{
    auto *context = HubContext::current();
    return context ? context->clock : nullptr;
}

void AnimatedGif::setUrl(const QUrl &url)
{
    if (url == m_url)
        return;
    m_url = url;
    emit urlChanged();
    // Before completion the value is only stored, so address and size set together from QML cause
    // one load, started by componentComplete().
    if (isComponentComplete())
        start();
}

void AnimatedGif::setMaxPixel(double maxPixel)
{
    if (maxPixel == m_maxPixel)
        return;
    m_maxPixel = maxPixel;
    emit maxPixelChanged();
    if (isComponentComplete())
        start();
}

void AnimatedGif::setSeen(bool seen)
{
    if (seen == m_seen)
        return;
    m_seen = seen;
    emit seenChanged();
    follow();
}

void AnimatedGif::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    start();
}

void AnimatedGif::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged)
        follow();
}

// Starts or stops the frames as the item comes into sight or leaves it; back
// in sight, it takes up the frame the clock has reached.
void AnimatedGif::follow()
{
    // A single frame needs no timer. tick() relies on m_playing to mean that there are frames.
    const bool playing = m_frames && m_frames->frames.size() > 1 && clock() && isVisible() && m_seen;
    if (playing == m_playing)
        return;
    m_playing = playing;
    if (playing)
        tick();
    else
        m_next.cancel();
    emit playingChanged();
}

void AnimatedGif::start()
{
    auto *l = loader();
    if (!l || m_url.isEmpty())
        return;
    if (auto hit = l->cached(m_url, m_maxPixel)) {
        show(hit);
        return;
    }
    fetch(m_url, m_maxPixel);
}

// The parameters are values because the coroutine outlives the caller's arguments, and m_url may
// change while it waits.
QCoro::Task<> AnimatedGif::fetch(QUrl url, double maxPixel)
{
    // The item can be destroyed during the load; nothing of it may be touched before this is
    // checked.
    QPointer self(this);
    auto frames = co_await loader()->load(url, maxPixel);
    // A newer address may have been set meanwhile; its own load answers.
    if (self && frames && url == m_url)
        show(frames);
}

void AnimatedGif::show(std::shared_ptr<const GifFrames> frames)
{
    const bool wasReady = ready();
    m_frames = std::move(frames);
    m_frame = 0;
    // Cancelled before follow(), so that an active m_next afterwards means follow() has already
    // ticked.
    m_next.cancel();
    if (auto *c = clock())
        m_startedAt = c->elapsed();
    update();
    if (!wasReady)
        emit readyChanged();
    follow();
    // Already playing the frames it had, it starts the new ones.
    if (m_playing && !m_next.isActive())
        tick();
}

// Sleeps to the next multiple of the average frame time, so late calls do not add up. With 10
// frames in 1000 ms the step is 100; at 250 ms elapsed the next call comes in 50 ms.
void AnimatedGif::tick()
{
    auto *c = clock();
    if (!m_playing)
        return;
    const qint64 elapsed = c->elapsed() - m_startedAt;
    const int frame = m_frames->frameAt(elapsed);
    if (frame != m_frame) {
        m_frame = frame;
        update();
    }
    // At least 1, since a duration shorter than the frame count would give a step of 0 and a
    // modulo by zero.
    const qint64 step = std::max<qint64>(1, m_frames->durationMs / m_frames->frames.size());
    m_next = c->after(step - elapsed % step, [this] { tick(); }, this);
}

void AnimatedGif::paint(QPainter *painter)
{
    if (!m_frames)
        return;
    const QImage &image = m_frames->frames.at(m_frame);
    if (image.isNull() || width() <= 0 || height() <= 0)
        return;
    // The larger ratio fills the item and the excess is centred outside it: a 200x100 image in a
    // 100x100 item has scale 1 and starts at x = -50, where the clip cuts it.
    const qreal scale = std::max(width() / image.width(), height() / image.height());
    const QSizeF drawn(image.width() * scale, image.height() * scale);
    const QRectF target((width() - drawn.width()) / 2, (height() - drawn.height()) / 2, drawn.width(), drawn.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, image);
}

} // namespace velmorra
