#pragma once

#include "intru/IntruPartyGame.h"
#include "intru/IntruTimeline.h"

#include <QColor>
#include <QObject>
#include <QPointer>

namespace velmorra {

// The elimination of one player, told to the table 1.9 s after the screen
// comes up: the role lines, the button and the confetti arrive together,
// and the button does nothing before.
class IntruPartyEliminationModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmorra::IntruPartyGame *game READ game WRITE setGame NOTIFY inputsChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY inputsChanged)
    Q_PROPERTY(bool told READ told NOTIFY toldChanged)
    Q_PROPERTY(QString name READ name NOTIFY inputsChanged)
    Q_PROPERTY(QString role READ role NOTIFY inputsChanged)
    Q_PROPERTY(QString headline READ headline NOTIFY inputsChanged)
    Q_PROPERTY(QString sentence READ sentence NOTIFY inputsChanged)
    Q_PROPERTY(QString wordLine READ wordLine NOTIFY inputsChanged)
    Q_PROPERTY(bool lastChance READ lastChance NOTIFY inputsChanged)
    Q_PROPERTY(bool confetti READ confetti NOTIFY toldChanged)
public:
    static constexpr qint64 toldMs = 1900;
    static QList<IntruTimeline::Step> steps();

    explicit IntruPartyEliminationModel(QObject *parent = nullptr);
    IntruPartyEliminationModel(Clock &clock, QObject *parent = nullptr);

    IntruPartyGame *game() const { return m_game; }
    void setGame(IntruPartyGame *game);
    int index() const { return m_index; }
    void setIndex(int index);

    bool told() const { return m_timeline.isOn(QStringLiteral("told")); }
    QString name() const;
    QString role() const;
    QString headline() const;
    QString sentence() const;
    // "Son mot : " and the word, for an impostor with a word only.
    QString wordLine() const;
    bool lastChance() const;
    bool confetti() const;

    // The screen is up: the wait for the telling starts.
    Q_INVOKABLE void start();
    // The button: the last chance's pass, or the win check.
    Q_INVOKABLE void proceed();

signals:
    void inputsChanged();
    void toldChanged();

private:
    bool valid() const;

    IntruTimeline m_timeline;
    QPointer<IntruPartyGame> m_game;
    int m_index = -1;
};

} // namespace velmorra
