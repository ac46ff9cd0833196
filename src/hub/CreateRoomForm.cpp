/*
 * Keeps a draft of a room's options and hands it to the store on request. Opening or selecting a
 * game goes through reset(), which replaces the draft; the setters then edit one field at a time,
 * and settings() narrows the result to what the game uses. A single changed() signal serves every
 * property, so one edit makes all bindings on the form read again. Call open() or select() before
 * create(), because m_game starts out default-constructed.
 */
#include "hub/CreateRoomForm.h"

#include "core/Haptics.h"
#include "games/GamesStore.h"
#include "shell/ShellContext.h"
#include "uno/UnoRule.h"

namespace velmorra {

namespace {

// These ids decide which fields show, which titles apply and which settings are sent, so they must
// match the catalogue's ids exactly.
const QString quiz = QStringLiteral("quizrush");
const QString cards = QStringLiteral("unorush");
const QString impostor = QStringLiteral("intrurush");

} // namespace

CreateRoomForm::CreateRoomForm(QObject *parent)
    : CreateRoomForm(ShellContext::current() ? ShellContext::current()->haptics : nullptr, parent)
{
}

CreateRoomForm::CreateRoomForm(Haptics *haptics, QObject *parent) : QObject(parent), m_haptics(haptics) {}

void CreateRoomForm::setStore(GamesStore *store)
{
    m_store = store;
    emit changed();
}

void CreateRoomForm::setIsPublic(bool on)
{
    m_isPublic = on;
    emit changed();
}

void CreateRoomForm::setMaxPlayers(int n)
{
    m_maxPlayers = n;
    emit changed();
}

void CreateRoomForm::setRounds(int n)
{
    m_settings.rounds = n;
    emit changed();
}

void CreateRoomForm::setSeconds(int n)
{
    m_settings.seconds = n;
    emit changed();
}

void CreateRoomForm::setTheme(const QString &id)
{
    m_settings.theme = id;
    emit changed();
}

void CreateRoomForm::setDifficulty(const QString &id)
{
    m_settings.difficulty = id;
    emit changed();
}

void CreateRoomForm::setRules(const QStringList &rules)
{
    m_settings.rules = rules;
    emit changed();
}

void CreateRoomForm::setMode(const QString &id)
{
    m_settings.mode = id;
    emit changed();
}

bool CreateRoomForm::showsQuizFields() const { return m_game.id == quiz; }
bool CreateRoomForm::showsCardRules() const { return m_game.id == cards; }
bool CreateRoomForm::showsImpostorFields() const { return m_game.id == impostor; }

QString CreateRoomForm::fixedSizeText() const
{
    return QString::number(m_game.maxPlayers) + QStringLiteral(" joueurs");
}

QString CreateRoomForm::roundsTitle() const
{
    return m_game.id == quiz ? QStringLiteral("Questions") : QStringLiteral("Manches");
}

QString CreateRoomForm::secondsTitle() const
{
    return m_game.id == impostor ? QStringLiteral("Temps par indice") : QStringLiteral("Temps par tour");
}

void CreateRoomForm::reset(const GameMode &game, int maxPlayers)
{
    m_game = game;
    m_maxPlayers = maxPlayers;
    const MatchSettings defaults = game.defaultSettings();
    // Starting from a fresh MatchSettings drops the theme, difficulty, rules and mode picked for
    // the previous game; only rounds and seconds come from the new game's defaults.
    m_settings = MatchSettings();
    m_settings.rounds = defaults.rounds;
    m_settings.seconds = defaults.seconds;
    // The card game opens with every known rule switched on, so the user removes rules rather than
    // adding them.
    if (game.id == cards) {
        for (const auto &rule : UnoRule::all())
            m_settings.rules.append(rule.id);
    }
    emit changed();
}

void CreateRoomForm::open(const QString &gameId)
{
    const GameMode game = GameMode::named(gameId);
    // Without a store there is no saved size to ask for, so the game's default is used.
    reset(game, m_store ? m_store->players(game) : game.defaultPlayers());
}

void CreateRoomForm::select(const QString &gameId)
{
    if (m_haptics)
        m_haptics->feedback(Feedback::selection);
    const GameMode game = GameMode::named(gameId);
    reset(game, game.defaultPlayers());
}

MatchSettings CreateRoomForm::settings() const
{
    // Fields that are not copied keep the defaults of MatchSettings. For "unorush" only rounds,
    // seconds and rules are taken, so a theme set on the form is not sent.
    MatchSettings s;
    s.rounds = m_settings.rounds;
    s.seconds = m_settings.seconds;
    if (m_game.id == quiz || m_game.id == impostor)
        s.theme = m_settings.theme;
    if (m_game.id == quiz)
        s.difficulty = m_settings.difficulty;
    if (m_game.id == cards || m_game.id == impostor)
        s.rules = m_settings.rules;
    if (m_game.id == impostor)
        s.mode = m_settings.mode;
    return s;
}

void CreateRoomForm::create()
{
    if (!m_store || m_store->isCreatingRoom())
        return;
    // The feedback plays before createRoom() is called, so it does not depend on the outcome.
    if (m_haptics)
        m_haptics->feedback(Feedback::notificationSuccess);
    m_store->createRoom(m_game, m_isPublic, m_maxPlayers, settings());
}

} // namespace velmorra
