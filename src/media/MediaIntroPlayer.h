#pragma once

#include "shell/SplashTimeline.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

class QMediaPlayer;
class QTemporaryFile;
class QVideoSink;

namespace velmorra {

class Clock;

// The intro video on Qt Multimedia: muted, from 1.56 s into the file, shown
// by two views (sharp and blurred backdrop) fed from one player. The player
// (and the media framework behind it) exists only from start() to stop().
class MediaIntroPlayer : public QObject, public IntroSource {
    Q_OBJECT
public:
    static constexpr qint64 startMs = 1560;
    static constexpr int readyPollMs = 20;
    static constexpr int readyTimeoutMs = 2000;
    static constexpr double unknownDuration = 1.94;

    MediaIntroPlayer(Clock &clock, QUrl source, QObject *parent = nullptr);
    ~MediaIntroPlayer() override;

    QCoro::Task<std::optional<double>> start() override;
    void stop() override;
    double aspect() const override { return m_aspect; }

    // Both are VideoFrameView items; each is shown every frame, turned into
    // an image once by a sink that is the sharp view's.
    Q_INVOKABLE void attach(QObject *sharpView, QObject *backdropView);
    void attachSink(QVideoSink *sink);

private:
    QUrl playableSource();

    Clock &m_clock;
    QUrl m_source;
    // The video copied out of the resources, made once, kept while this lives.
    QTemporaryFile *m_copy = nullptr;
    QMediaPlayer *m_player = nullptr;
    QPointer<QVideoSink> m_sink;
    double m_aspect = 16.0 / 9.0;
};

// The brand sound on Qt Multimedia.
class MediaSoundPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    MediaSoundPlayer(QUrl source, QObject *parent = nullptr);
    ~MediaSoundPlayer() override;
    void play(double fromSeconds) override;

signals:
    // The sound played to its end, or could not play.
    void finished();

private:
    QUrl m_source;
    QMediaPlayer *m_player = nullptr;
};

} // namespace velmorra
