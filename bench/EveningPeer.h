/*
 * Plays one side of a networked match without a screen, driven from outside by repeated calls.
 * queue() asks for a game, takeMatch() is polled until the store's session holds an online match
 * and then builds the engine for it, act() makes whatever move is due, and leave() takes the match
 * down again. Incoming frames reach the engine through a match listener on the store, and the
 * engine's own frames go out over the realtime connection. Which of the three engine pointers is
 * set decides what isOver() and act() look at.
 */
#pragma once

// The evening bench's second player: another account's games store with a
// socket of its own to the stand-in back end, and no screen. It queues for
// the same match as the app, plays its side of it over the wire with the
// game's own engine, as a person at that table would, and leaves it.

#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/SecureStore.h"
#include "core/TestClock.h"
#include "games/GamesStore.h"
#include "intru/IntruEngine.h"
#include "net/Api.h"
#include "net/Realtime.h"
#include "net/SessionToken.h"
#include "quiz/QuizBank.h"
#include "quiz/QuizDraw.h"
#include "quiz/QuizEngine.h"
#include "uno/UnoEngine.h"
#include "wire/Account.h"

#include <QRandomGenerator>

#include <memory>

// Has to stay where it was built: the send and listener lambdas capture `this`, and the members
// are constructed from one another.
class EveningPeer {
public:
    EveningPeer(velmorra::TestClock &clock, const QUrl &server, const QString &sessionToken,
                const velmorra::Account &account)
        : m_clock(clock), m_token(m_secrets), m_api(m_defaults), m_realtime(m_defaults, m_token, clock),
          m_store(m_api, m_token, m_defaults, clock, velmorra::GamesServices::of(&m_realtime, nullptr, nullptr))
    {
        // The address and the token go in before the account is loaded, because the store was
        // built on these same defaults and this token.
        m_defaults.setValue(QStringLiteral("server.baseURL"), server.toString());
        m_token.save(sessionToken);
        m_store.load(account);
    }

    bool isOnline() const { return m_realtime.isLive(); }
    void queue(const QString &gameId, int players)
    {
        m_store.startQueue(velmorra::GameMode::named(gameId), players);
    }

    // Takes the match the server has put it in, once its store presents it.
    bool takeMatch()
    {
        using namespace velmorra;
        // Nothing is changed until every test has passed, so false simply means the caller may ask
        // again. The payload's kind is tested first because std::get throws on a variant that
        // holds another one.
        const auto &session = m_store.session();
        if (!session || !std::holds_alternative<MatchConfig>(session->payload))
            return false;
        const auto config = std::get<MatchConfig>(session->payload);
        if (!config.isOnline || !config.matchID)
            return false;
        m_matchId = *config.matchID;
        const auto send = [this](const QJsonObject &frame) { return m_realtime.send(frame); };
        if (config.game.id == QLatin1String("quizrush")) {
            m_quiz = std::make_unique<QuizEngine>(config, m_clock, m_haptics, m_draw, m_random);
            m_quiz->setSend(send);
            // The lambda looks m_quiz up when a frame comes, so the engine must exist for as long
            // as the listener is registered.
            m_store.addMatchListener(m_matchId, [this](const QByteArray &frame) { m_quiz->apply(frame, m_store.myID()); });
        } else if (config.game.id == QLatin1String("unorush")) {
            m_cards = std::make_unique<UnoEngine>(config, m_clock, m_haptics, &m_random);
            m_cards->send = send;
            m_store.addMatchListener(m_matchId, [this](const QByteArray &frame) { m_cards->apply(frame); });
            // Comes last, so that whatever start() sends or sets off finds both the sender and the
            // listener in place.
            m_cards->start();
        } else {
            // Any game id other than the two above ends up here.
            m_intru = std::make_unique<IntruEngine>(config, m_haptics, m_clock);
            m_intru->send = send;
            m_store.addMatchListener(m_matchId, [this](const QByteArray &frame) { m_intru->apply(frame); });
        }
        return true;
    }

    bool inMatch() const { return m_quiz || m_cards || m_intru; }
    const QString &matchId() const { return m_matchId; }

    // With no engine, before a match is taken or after leave(), this is false rather than an
    // error.
    bool isOver() const
    {
        using namespace velmorra;
        if (m_quiz)
            return m_quiz->phase() == QuizEngine::Phase::finished;
        if (m_cards)
            return m_cards->phase() == UnoEngine::matchOver;
        return m_intru && m_intru->phase() == IntruEngine::Phase::matchOver;
    }

    // Its next move, when the table waits for one.
    void act()
    {
        if (m_quiz)
            answer();
        else if (m_cards)
            playCard();
        else if (m_intru)
            playIntru();
    }

    void leave()
    {
        // The listener goes first: it dereferences the engine pointers, which the next lines
        // clear. m_matchId is kept, so matchId() still names the match that was left.
        m_store.removeMatchListener(m_matchId);
        m_quiz.reset();
        m_cards.reset();
        m_intru.reset();
        m_store.setSession(std::nullopt);
    }

private:
    void answer()
    {
        using velmorra::QuizEngine;
        // One answer per question, since a choice already selected stops it. bounded() leaves out
        // its upper limit: four choices give an index from 0 to 3.
        if (m_quiz->phase() == QuizEngine::Phase::asking && !m_quiz->selected() && m_quiz->question())
            m_quiz->answer(m_random.bounded(int(m_quiz->question()->choices.size())));
    }

    // A colour, the call, a card that fits, else the pile: once per snapshot.
    void playCard()
    {
        using velmorra::UnoEngine;
        auto &e = *m_cards;
        // Tested ahead of the turn, because the next round has to be asked for whether or not it
        // is this player's turn.
        if (e.phase() == UnoEngine::roundOver) {
            e.continueAfterRound();
            return;
        }
        if (!e.isMyTurn() || e.lastSeq() == m_movedAt)
            return;
        // Noted before the move, so one snapshot gets one attempt whatever comes of it: after a
        // move at sequence 12, further calls return above until lastSeq() is no longer 12.
        m_movedAt = e.lastSeq();
        if (e.phase() == UnoEngine::choosingColor) {
            e.chooseColor(0);
            return;
        }
        // The call does not use up the move; a card is still played or drawn below.
        if (e.canCall())
            e.callLast();
        for (const auto &card : e.seats().at(0).hand) {
            if (e.canPlayNow(card)) {
                // Leaves the loop at once, since playing a card may change the hand being walked
                // through.
                e.playMine(card);
                return;
            }
        }
        // Reached only when no card in the hand can be played: a card already drawn is kept,
        // otherwise one is drawn, and the next move waits for another snapshot.
        if (e.drawnCard())
            e.keepDrawn();
        else
            e.drawForMe();
    }

    void playIntru()
    {
        using velmorra::IntruEngine;
        auto &e = *m_intru;
        if (e.isMyTurn()) {
            // Offers clues until one is refused: if the first is accepted and the second is not,
            // the other three are never tried.
            for (const auto clue : {"Soleil", "Vacances", "Bleu", "Ensemble", "Souvenir"}) {
                if (!e.submitClue(QString::fromUtf8(clue)))
                    break;
            }
        } else if (e.phase() == IntruEngine::Phase::vote && !e.myVote()) {
            // Votes for the lowest seat the engine allows.
            for (int seat = 0; seat < e.seats().size(); ++seat) {
                if (e.canVote(seat)) {
                    e.vote(seat);
                    break;
                }
            }
        } else if (e.isGuessing()) {
            e.submitGuess(QStringLiteral("Baleine"));
        }
    }

    velmorra::TestClock &m_clock;
    velmorra::Defaults m_defaults;
    velmorra::MemorySecureStore m_secrets;
    velmorra::SessionToken m_token;
    velmorra::Api m_api;
    velmorra::Realtime m_realtime;
    velmorra::GamesStore m_store;
    velmorra::SilentHapticsDriver m_driver;
    velmorra::Haptics m_haptics{m_defaults, m_driver};
    // The fixed seed repeats the same sequence on each run; the quiz draw, the quiz engine and
    // answer() are all given this generator.
    QRandomGenerator m_random{7};
    QStringList m_recent;
    velmorra::QuizDraw m_draw{velmorra::QuizBank::shipped(), m_recent, m_random};
    QString m_matchId;
    std::unique_ptr<velmorra::QuizEngine> m_quiz;
    std::unique_ptr<velmorra::UnoEngine> m_cards;
    std::unique_ptr<velmorra::IntruEngine> m_intru;
    qint64 m_movedAt = 0;
};
