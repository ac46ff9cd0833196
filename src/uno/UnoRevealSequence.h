#pragma once

#include "core/Clock.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>

namespace velmorra {

class Haptics;

// The two-step reveal of a verdict or a duel: from its start it waits to the
// flip (an impact), then to the outcome (a notification). It starts once
// complete, active and given the effect's `key`. A new `key` restarts it and
// going inactive ends it; either way the steps not yet played run at once
// first, haptics included, so every started reveal plays all of them.
class UnoRevealSequence : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(QString outcome READ outcome WRITE setOutcome NOTIFY outcomeChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool flipped READ flipped NOTIFY stepChanged)
    Q_PROPERTY(bool revealed READ revealed NOTIFY stepChanged)

public:
    // Verdict: flip at 1.0 s with a medium impact, outcome at 1.95 s.
    // Duel: flip at 0.9 s with a heavy impact, outcome at 1.85 s.
    struct Timing {
        qint64 flipMs;
        qint64 revealMs;
        QString impact;
    };
    static Timing timing(const QString &kind);

    // For QML: the clock and haptics of the current card table.
    explicit UnoRevealSequence(QObject *parent = nullptr);
    UnoRevealSequence(Clock &clock, Haptics &haptics, QObject *parent = nullptr);
    ~UnoRevealSequence() override;

    void classBegin() override {}
    void componentComplete() override;
    // Completion outside QML (tests): starts when active with a key.
    void start();

    QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    QString key() const { return m_key; }
    void setKey(const QString &key);
    // The notification at the outcome: "success", "warning" or "error".
    QString outcome() const { return m_outcome; }
    void setOutcome(const QString &outcome);
    bool active() const { return m_active; }
    void setActive(bool active);
    bool flipped() const { return m_step >= 1; }
    bool revealed() const { return m_step >= 2; }

signals:
    void kindChanged();
    void keyChanged();
    void outcomeChanged();
    void activeChanged();
    void stepChanged();

private:
    void maybeStart();
    void advanceTo(int step, bool notify = true);
    void finishNow(bool notify = true);

    Clock *m_clock = nullptr;
    Haptics *m_haptics = nullptr;
    QString m_kind = QStringLiteral("verdict");
    QString m_key;
    QString m_outcome = QStringLiteral("success");
    bool m_active = true;
    bool m_complete = false;
    bool m_started = false;
    QString m_ranKey; // the key of the last run: a run plays once per key
    int m_step = 0;
    TimerHandle m_flip;
    TimerHandle m_reveal;
};

} // namespace velmorra
