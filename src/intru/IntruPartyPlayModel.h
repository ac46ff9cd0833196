#pragma once

#include "intru/IntruPartyGame.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>

namespace velmorra {

// What the party's play container reads of its engine at every step: the
// step's identity (a new one slides in a fresh screen), the backdrop's
// colour, the round line of the top bar and the pass screen's texts.
class IntruPartyPlayModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmorra::IntruPartyGame *game READ game WRITE setGame NOTIFY gameChanged)
    Q_PROPERTY(QString stepKey READ stepKey NOTIFY changed)
    Q_PROPERTY(QColor tint READ tint NOTIFY changed)
    Q_PROPERTY(QString roundLine READ roundLine NOTIFY changed)
    Q_PROPERTY(bool lastRound READ lastRound NOTIFY changed)
    Q_PROPERTY(int debateSeconds READ debateSeconds NOTIFY changed)
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(int player READ player NOTIFY changed)
    Q_PROPERTY(QString guessText READ guessText NOTIFY changed)
    Q_PROPERTY(bool guessRight READ guessRight NOTIFY changed)
    Q_PROPERTY(QString passName READ passName NOTIFY changed)
    Q_PROPERTY(QString passCaption READ passCaption NOTIFY changed)
    Q_PROPERTY(QString passProgress READ passProgress NOTIFY changed)
    Q_PROPERTY(QColor passTint READ passTint NOTIFY changed)
    Q_PROPERTY(bool celebrates READ celebrates NOTIFY changed)
    Q_PROPERTY(QVariantList players READ players NOTIFY changed)
    Q_PROPERTY(QVariantList alive READ alive NOTIFY changed)
    Q_PROPERTY(QVariantList standings READ standings NOTIFY changed)
public:
    using QObject::QObject;

    IntruPartyGame *game() const { return m_game; }
    void setGame(IntruPartyGame *game);

    QString stepKey() const;
    QColor tint() const;
    QString roundLine() const;
    bool lastRound() const;
    int debateSeconds() const;
    // The step's kind by name: "pass", "look", "guessResult"…
    QString kind() const;
    // The guess and its verdict while the step shows them.
    QString guessText() const;
    bool guessRight() const;
    // The player the step is about; -1 for the steps about the whole table.
    int player() const;
    // The pass screen's texts: the card pass, or the last chance's pass.
    QString passName() const;
    QString passCaption() const;
    QString passProgress() const;
    QColor passTint() const;
    // Whether the step's screen throws confetti from the moment it comes up:
    // a right last-chance guess, every round's end, the final standings. An
    // elimination's confetti waits for its telling (IntruPartyEliminationModel).
    bool celebrates() const;
    // The table as QML reads it: one map per player, in table order, the
    // players still in the round, and the ranking.
    QVariantList players() const;
    QVariantList alive() const;
    QVariantList standings() const;

signals:
    void gameChanged();
    void changed();

private:
    QPointer<IntruPartyGame> m_game;
};

} // namespace velmorra
