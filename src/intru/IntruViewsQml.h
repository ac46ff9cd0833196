#pragma once

#include "core/Clock.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

namespace velmorra {

// What the impostor widgets read besides their inputs: the Clock's time (so
// that a drawing driven by a repaint timer shows what the virtual clock says
// in tests) and the reaction catalogue.
class IntruViewsQml : public QObject {
    Q_OBJECT
    // Each {id, emoji} or {id, phrase}, in catalogue order.
    Q_PROPERTY(QVariantList emojis READ emojis CONSTANT)
    Q_PROPERTY(QVariantList phrases READ phrases CONSTANT)
public:
    explicit IntruViewsQml(Clock *clock, QObject *parent = nullptr) : QObject(parent), m_clock(clock) {}

    Q_INVOKABLE QDateTime now() const;
    Q_INVOKABLE double secondsSince(const QDateTime &start) const;

    QVariantList emojis() const;
    QVariantList phrases() const;
    // {id, emoji, phrase} of a reaction id; empty for "slap" and unknown ids.
    Q_INVOKABLE QVariantMap reaction(const QString &id) const;

private:
    QPointer<Clock> m_clock;
};

} // namespace velmorra
