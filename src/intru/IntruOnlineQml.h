#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace velmorra {

// The online impostor views' texts and rules (IntruOnlineText) for QML,
// from plain values.
class IntruOnlineQml : public QObject {
    Q_OBJECT
    // The impostor game's numbered rules, in catalogue order.
    Q_PROPERTY(QStringList rulesLines READ rulesLines CONSTANT)
    // Each {label, value}.
    Q_PROPERTY(QVariantList pointsTable READ pointsTable CONSTANT)
public:
    using QObject::QObject;

    QStringList rulesLines() const;
    QVariantList pointsTable() const;

    Q_INVOKABLE QString displayName(bool isMe, const QString &name) const;
    // `seat`: isMe, name, alive, role, isSpeaker, isMyTarget, isCandidate,
    // votes, hasClue, clueText, cluePass. Gives {ring, spoken}.
    Q_INVOKABLE QVariantMap seat(const QVariantMap &seat) const;
    // {words, size}
    Q_INVOKABLE QVariantMap spoken(const QString &text, bool pass) const;
    // {headline, votes}
    Q_INVOKABLE QVariantMap elimination(bool isMe, const QString &name, int votes) const;
    // {title, waiting, shown, verdict}
    Q_INVOKABLE QVariantMap guess(bool isMe, const QString &name, const QString &text, bool right) const;
    // {symbol, title, tint, outcome, theme} for a team's raw value.
    Q_INVOKABLE QVariantMap roundOver(const QString &winner, bool myTeamWon, const QString &theme) const;
    Q_INVOKABLE QString gainLabel(int gain) const;
    Q_INVOKABLE QString cycleLabel(int cycle) const;
    Q_INVOKABLE QString chipText(const QString &text, bool pass) const;
    Q_INVOKABLE bool notebookShowsRole(const QString &role, bool alive, bool roundOver) const;
    // {symbol, gold, title, confetti, scoreLine, xp}; `earned` below 0 for none.
    Q_INVOKABLE QVariantMap result(int myRank, bool ranked, int score, int rounds, int earned) const;
};

} // namespace velmorra
