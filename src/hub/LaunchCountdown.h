#pragma once

#include "games/MatchConfig.h"
#include "hub/EngineChoice.h"
#include "hub/LaunchOrientation.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace velmorra {

class Clock;
class Haptics;

// The 3-2-1-"GO" before every match, then the hand-over to the engine
// screen of its game. The timeline runs from `start()` on the clock; it
// stops with the model (the launch left the screen).
class LaunchCountdown : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmorra::MatchConfig config READ config WRITE setConfig NOTIFY configChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool globeShown READ globeShown NOTIFY globeShownChanged)
    Q_PROPERTY(bool pulse READ pulse NOTIFY pulseChanged)
    Q_PROPERTY(QString screen READ screen NOTIFY configChanged)
    Q_PROPERTY(bool turnsToLandscape READ turnsToLandscape NOTIFY configChanged)
    Q_PROPERTY(int titleSize READ titleSize NOTIFY configChanged)
    Q_PROPERTY(int columns READ columns NOTIFY configChanged)
    Q_PROPERTY(QStringList placeholderPlayers READ placeholderPlayers NOTIFY configChanged)
public:
    static constexpr qint64 firstCountMs = 700;
    static constexpr qint64 stepMs = 850;
    static constexpr qint64 goHoldMs = 700;
    static constexpr int maxColumns = 5;
    static constexpr int placeholderSeats = 6;

    // Its collaborators from the current ShellContext and HubContext (QML).
    explicit LaunchCountdown(QObject *parent = nullptr);
    LaunchCountdown(Clock *clock, Haptics *haptics, LaunchOrientation orientation,
                    EngineTable table = engineTable(), QObject *parent = nullptr);

    const MatchConfig &config() const { return m_config; }
    void setConfig(const MatchConfig &config);
    int count() const { return m_count; }
    bool playing() const { return m_playing; }
    bool globeShown() const { return m_globeShown; }
    bool pulse() const { return m_pulse; }
    QString screen() const { return engineScreenName(choice().screen); }
    bool turnsToLandscape() const { return choice().turnsToLandscape; }
    // 32 pt, or 26 pt for a title of more than 8 characters.
    int titleSize() const;
    int columns() const;
    QStringList placeholderPlayers() const { return m_config.players.mid(0, placeholderSeats); }

    // Once; later calls change nothing.
    Q_INVOKABLE void start();

signals:
    void configChanged();
    void countChanged();
    void playingChanged();
    void globeShownChanged();
    void pulseChanged();

private:
    EngineChoice choice() const { return engineFor(m_config.game.id, m_config.isOnline, m_table); }
    QCoro::Task<> run();
    void setCount(int count);
    void play();

    QPointer<Clock> m_clock;
    Haptics *m_haptics = nullptr;
    LaunchOrientation m_orientation;
    EngineTable m_table;
    MatchConfig m_config;
    int m_count = 3;
    bool m_playing = false;
    bool m_globeShown = false;
    bool m_pulse = false;
    bool m_started = false;
};

} // namespace velmorra
