#pragma once

#include "shell/IntroStream.h"
#include "shell/SplashTimeline.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

class QProcess;

namespace velmorra {

class Clock;
class VideoFrameView;

// The intro video played by the media process (app/media), whose frames it
// shows in the splash's two views. The media framework and its codecs stay
// loaded in a process once they have played anything (some tens of
// megabytes); in a process of their own they go when the intro ends.
class ProcessIntroPlayer : public QObject, public IntroSource {
    Q_OBJECT
public:
    static constexpr int pollMs = 20;
    // The process starts, loads the media framework, then waits up to
    // MediaIntroPlayer::readyTimeoutMs for the media: an answer later than
    // this is not coming.
    static constexpr int answerTimeoutMs = 4000;

    ProcessIntroPlayer(Clock &clock, QString program, QUrl source, QObject *parent = nullptr);
    ~ProcessIntroPlayer() override;

    QCoro::Task<std::optional<double>> start() override;
    void stop() override;
    double aspect() const override { return m_aspect; }
    qsizetype heldBytes() const { return m_stream.heldBytes(); }

    // Both are VideoFrameView items; each gets every frame.
    Q_INVOKABLE void attach(QObject *sharpView, QObject *backdropView);

private:
    void read();

    Clock &m_clock;
    QString m_program;
    QUrl m_source;
    QProcess *m_process = nullptr;
    IntroStream m_stream;
    QPointer<VideoFrameView> m_sharp;
    QPointer<VideoFrameView> m_backdrop;
    double m_aspect = 16.0 / 9.0;
};

// The brand sound played by the media process.
class ProcessSoundPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    ProcessSoundPlayer(QString program, QUrl source, QObject *parent = nullptr);
    ~ProcessSoundPlayer() override;
    void play(double fromSeconds) override;

private:
    QString m_program;
    QUrl m_source;
    QProcess *m_process = nullptr;
};

} // namespace velmorra
