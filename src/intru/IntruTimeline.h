#pragma once

#include "core/Clock.h"
#include "core/Haptics.h"
#include "intru/IntruRole.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <optional>

namespace velmorra {

// Flags switched on at fixed delays after a view comes on screen, on the
// Clock, each optionally with a haptic. The flags never go back, and a
// second start does nothing: a later effect builds a new timeline. QML
// animates each flag's change; the timing itself is pinned here.
class IntruTimeline : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList flags READ flags NOTIFY flagsChanged)
public:
    struct Step {
        qint64 atMs;
        QString flag;
        std::optional<Feedback> haptic;
        bool operator==(const Step &) const = default;
    };

    // The slap's hand lands at 0.45 s and the impact fades from 0.7 s.
    static QList<Step> slap();
    // The role card turns at 1.1 s: a warning for a civil, a success for
    // the impostor or the Fantôme.
    static QList<Step> roleReveal(IntruRole role);
    // The elimination cross is stamped at 0.25 s and the caption told at 1.8 s.
    static QList<Step> elimination();

    IntruTimeline(Clock *clock, Haptics *haptics, QList<Step> steps, QObject *parent = nullptr);

    // The flags switched on so far, in step order.
    QStringList flags() const;
    Q_INVOKABLE bool isOn(const QString &flag) const { return m_on.contains(flag); }
    Q_INVOKABLE void start();

signals:
    void switched(const QString &flag);
    void flagsChanged();

protected:
    explicit IntruTimeline(QObject *parent = nullptr);
    void setCollaborators(Clock *clock, Haptics *haptics);
    void setSteps(QList<Step> steps) { m_steps = std::move(steps); }

private:
    void fire(const Step &step);

    QPointer<Clock> m_clock;
    QPointer<Haptics> m_haptics;
    QList<Step> m_steps;
    QSet<QString> m_on;
    bool m_started = false;
};

} // namespace velmorra
