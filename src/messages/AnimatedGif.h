#pragma once

#include "core/Clock.h"
#include "messages/GifLoader.h"

#include <QQuickPaintedItem>
#include <QUrl>

#include <memory>

namespace velmorra {

// Plays a GIF's frames filling the item (aspect-fill, clipped). Frames come
// from the shared GifLoader: a GIF already cached shows as soon as the item
// is complete, otherwise `ready` turns true when the load ends. Hidden (its
// page or tab not shown) or not `seen` (covered, its window minimised), it
// turns no frame; `playing` says whether its frames turn. Takes no touches:
// taps reach what lies below.
class AnimatedGif : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(double maxPixel READ maxPixel WRITE setMaxPixel NOTIFY maxPixelChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(bool seen READ seen WRITE setSeen NOTIFY seenChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
public:
    explicit AnimatedGif(QQuickItem *parent = nullptr);
    ~AnimatedGif() override;

    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url);
    double maxPixel() const { return m_maxPixel; }
    void setMaxPixel(double maxPixel);
    bool ready() const { return m_frames != nullptr; }
    bool seen() const { return m_seen; }
    void setSeen(bool seen);
    bool playing() const { return m_playing; }

    void paint(QPainter *painter) override;

signals:
    void urlChanged();
    void maxPixelChanged();
    void readyChanged();
    void seenChanged();
    void playingChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void start();
    QCoro::Task<> fetch(QUrl url, double maxPixel);
    void show(std::shared_ptr<const GifFrames> frames);
    void follow();
    void tick();
    GifLoader *loader() const;
    Clock *clock() const;

    QUrl m_url;
    double m_maxPixel = 480;
    std::shared_ptr<const GifFrames> m_frames;
    int m_frame = 0;
    bool m_seen = true;
    bool m_playing = false;
    qint64 m_startedAt = 0;
    TimerHandle m_next;
};

} // namespace velmorra
