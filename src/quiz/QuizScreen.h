#pragma once

#include "games/MatchConfig.h"
#include "quiz/QuizEngine.h"
#include "quiz/QuizRankingModel.h"
#include "quiz/QuizScreenRules.h"
#include "quiz/QuizSeatModel.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <optional>

namespace velmorra {

class GamesStore;
class QuizContext;

// The model behind the quiz screen. It owns the match's engine, built once
// from the configuration and kept across rematches; wires it to the store's
// match routing and the realtime send while the screen is shown; records the
// result once per match; runs the rematch; plays the countdown's haptic ticks;
// and derives the texts of the header and the feedback line.
class QuizScreen : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant config READ configValue WRITE setConfigValue NOTIFY engineChanged)
    Q_PROPERTY(QObject *store READ storeObject WRITE setStoreObject NOTIFY storeChanged)
    Q_PROPERTY(velmorra::QuizEngine *engine READ engine NOTIFY engineChanged)
    Q_PROPERTY(bool online READ isOnline NOTIFY engineChanged)
    Q_PROPERTY(bool showsRematch READ showsRematch NOTIFY engineChanged)
    Q_PROPERTY(QString gameTitle READ gameTitle NOTIFY engineChanged)
    Q_PROPERTY(QVariant earned READ earnedValue NOTIFY earnedChanged)
    Q_PROPERTY(QString counter READ counter NOTIFY counterChanged)
    Q_PROPERTY(int feedback READ feedbackValue NOTIFY feedbackChanged)
    Q_PROPERTY(QString gainPill READ gainPill NOTIFY feedbackChanged)
    Q_PROPERTY(QString streakLabel READ streakLabel NOTIFY feedbackChanged)
    Q_PROPERTY(QString bonusLine READ bonusLine NOTIFY feedbackChanged)
    Q_PROPERTY(QString resultTitle READ resultTitle NOTIFY resultChanged)
    Q_PROPERTY(bool victory READ victory NOTIFY resultChanged)
    Q_PROPERTY(QString resultSummary READ resultSummary NOTIFY resultChanged)
    Q_PROPERTY(velmorra::QuizSeatModel *seats READ seats CONSTANT)
    Q_PROPERTY(velmorra::QuizRankingModel *ranking READ ranking CONSTANT)
public:
    static constexpr qint64 matchmakingDelayMs = 500;

    // Takes its collaborators from QuizContext::current().
    explicit QuizScreen(QObject *parent = nullptr);
    QuizScreen(QuizContext *context, QObject *parent = nullptr);
    ~QuizScreen() override;

    // Builds the engine the first time; later configurations are ignored.
    void setConfig(const MatchConfig &config);
    void setStore(GamesStore *store);

    QuizEngine *engine() const { return m_engine; }
    bool isOnline() const { return m_engine && m_engine->isOnline(); }
    bool showsRematch() const;
    QString gameTitle() const { return m_config.game.title; }
    std::optional<int> earned() const { return m_earned; }
    QString counter() const;
    QuizScreenRules::Feedback feedback() const;
    QString gainPill() const;
    QString streakLabel() const;
    QString bonusLine() const;
    QString resultTitle() const;
    bool victory() const;
    QString resultSummary() const;
    QuizSeatModel *seats() { return &m_seats; }
    QuizRankingModel *ranking() { return &m_ranking; }

    // The screen came on screen: online, the engine sends through the
    // realtime channel and takes the match's frames (the buffered ones
    // first); then the engine starts.
    Q_INVOKABLE void appear();
    // The screen went away: the match's frames are buffered again and the
    // engine stops.
    Q_INVOKABLE void disappear();
    // Offline, a fresh match on the same engine; online, the screen is left
    // and quick matchmaking for the game opens 0.5 s later.
    Q_INVOKABLE void rematch();

signals:
    void engineChanged();
    void storeChanged();
    void earnedChanged();
    void counterChanged();
    void feedbackChanged();
    void resultChanged();
    // Asks the screen's owner to close it.
    void leave();

private:
    void recordIfFinished();
    void updateSeats();
    void watchCountdown();
    void setEarned(std::optional<int> xp);
    QVariant configValue() const { return QVariant::fromValue(m_config); }
    void setConfigValue(const QVariant &config) { setConfig(config.value<MatchConfig>()); }
    QObject *storeObject() const;
    void setStoreObject(QObject *store);
    QVariant earnedValue() const { return m_earned ? QVariant(*m_earned) : QVariant(); }
    int feedbackValue() const { return int(feedback()); }

    QPointer<QuizContext> m_context;
    QPointer<GamesStore> m_store;
    MatchConfig m_config;
    QuizEngine *m_engine = nullptr;
    QuizSeatModel m_seats;
    QuizRankingModel m_ranking;
    std::optional<int> m_earned;
    int m_shownSecond = 0;
    bool m_listening = false;
};

} // namespace velmorra
