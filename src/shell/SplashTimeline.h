#pragma once

#include <QObject>

#include <QCoro/QCoroTask>

#include <optional>

namespace velmorra {

class ShellContext;

// Loads and starts the intro video; resolves to how many seconds it will
// play from its start point, or to nothing when no video can play.
class IntroSource {
public:
    virtual ~IntroSource() = default;
    virtual QCoro::Task<std::optional<double>> start() = 0;
    // Ends the video and frees what playing it took.
    virtual void stop() = 0;
    // Height over width of the video as shown; 16/9 until measured.
    virtual double aspect() const = 0;
};

// The brand sound, played from an offset into its file.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(double fromSeconds) = 0;
};

// Where the sharp video's mask fades: the band above (and below) the video,
// and how far into the video the fade reaches.
struct SplashMask {
    double top = 0;
    double inner = 0;
    double half = 0;
    static SplashMask compute(double width, double height, double aspect);
};

// The splash's timeline: video shown, then faded out 0.2 s after it ran out,
// with the sound 0.54 s after the video starts; the video is stopped once
// the splash is gone.
class SplashTimeline : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool videoVisible READ videoVisible NOTIFY videoVisibleChanged)
    Q_PROPERTY(bool exiting READ exiting NOTIFY exitingChanged)
    Q_PROPERTY(double aspect READ aspect NOTIFY videoVisibleChanged)
    // The player object the view attaches its two video outputs to, if any.
    Q_PROPERTY(QObject *player READ player CONSTANT)
public:
    static constexpr int tailMs = 200;
    static constexpr int fadeMs = 700;
    static constexpr int soundDelayMs = 540;
    static constexpr double soundOffset = 1.25;

    explicit SplashTimeline(QObject *parent = nullptr);
    SplashTimeline(ShellContext *context, IntroSource *intro, QObject *parent = nullptr);

    bool videoVisible() const { return m_videoVisible; }
    bool exiting() const { return m_exiting; }
    double aspect() const;
    QObject *player() const { return dynamic_cast<QObject *>(m_intro); }

    Q_INVOKABLE QVariantList maskStops(double width, double height) const;
    QCoro::Task<> run();
    Q_INVOKABLE void start() { run(); }

signals:
    void fadeStarted();
    void finished();
    void videoVisibleChanged();
    void exitingChanged();

private:
    ShellContext *m_context;
    IntroSource *m_intro;
    bool m_videoVisible = false;
    bool m_exiting = false;
};

} // namespace velmorra
