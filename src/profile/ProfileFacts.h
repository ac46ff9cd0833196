#pragma once

#include "wire/PlayerProgress.h"

#include <QDateTime>
#include <QObject>
#include <QVariantList>

namespace velmorra {

// The profile, ranking and history texts as the `Profile` singleton gives
// them to QML.
class ProfileFacts : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The signed-in pseudo, "Toi" when signed out.
    Q_INVOKABLE QString myPseudo() const;
    Q_INVOKABLE int level(int xp) const;
    Q_INVOKABLE double ringFraction(int xp) const;
    Q_INVOKABLE QString xpLine(int xp) const;
    Q_INVOKABLE QString handleLine(const QString &pseudo, int xp) const;
    Q_INVOKABLE QString nameLine(const QString &firstName, const QString &lastName) const;
    // [{symbol, title, unlocked}] in catalogue order.
    Q_INVOKABLE QVariantList badges(const velmorra::PlayerProgress &progress) const;
    Q_INVOKABLE QString points(int value) const;
    Q_INVOKABLE QList<int> podiumOrder(int count) const;
    Q_INVOKABLE QString podiumLabel(int rank, const QString &name, int points) const;
    Q_INVOKABLE QString rankText(int rank) const;
    Q_INVOKABLE QString xpGain(int xp) const;
    // The match's date told as of `now` (QML passes `Minute.now`).
    Q_INVOKABLE QString playersLine(int players, const QDateTime &date, const QDateTime &now) const;
};

} // namespace velmorra
