#pragma once

#include "games/GameMode.h"
#include "games/MatchSettings.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace velmorra {

class GamesStore;
class Haptics;

// The create-room sheet's choices: nothing reaches the store before
// `create()`.
class CreateRoomForm : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("games/GamesStore.h")
    Q_PROPERTY(velmorra::GamesStore *store READ store WRITE setStore NOTIFY changed)
    Q_PROPERTY(velmorra::GameMode game READ game NOTIFY changed)
    Q_PROPERTY(bool isPublic READ isPublic WRITE setIsPublic NOTIFY changed)
    Q_PROPERTY(int maxPlayers READ maxPlayers WRITE setMaxPlayers NOTIFY changed)
    Q_PROPERTY(int rounds READ rounds WRITE setRounds NOTIFY changed)
    Q_PROPERTY(int seconds READ seconds WRITE setSeconds NOTIFY changed)
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY changed)
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QStringList rules READ rules WRITE setRules NOTIFY changed)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(bool showsQuizFields READ showsQuizFields NOTIFY changed)
    Q_PROPERTY(bool showsCardRules READ showsCardRules NOTIFY changed)
    Q_PROPERTY(bool showsImpostorFields READ showsImpostorFields NOTIFY changed)
    Q_PROPERTY(bool showsSizeChips READ showsSizeChips NOTIFY changed)
    Q_PROPERTY(QString fixedSizeText READ fixedSizeText NOTIFY changed)
    Q_PROPERTY(QString roundsTitle READ roundsTitle NOTIFY changed)
    Q_PROPERTY(QString secondsTitle READ secondsTitle NOTIFY changed)
public:
    // Haptics from the current ShellContext (QML).
    explicit CreateRoomForm(QObject *parent = nullptr);
    explicit CreateRoomForm(Haptics *haptics, QObject *parent = nullptr);

    GamesStore *store() const { return m_store; }
    void setStore(GamesStore *store);
    const GameMode &game() const { return m_game; }
    bool isPublic() const { return m_isPublic; }
    void setIsPublic(bool on);
    int maxPlayers() const { return m_maxPlayers; }
    void setMaxPlayers(int n);
    int rounds() const { return m_settings.rounds; }
    void setRounds(int n);
    int seconds() const { return m_settings.seconds; }
    void setSeconds(int n);
    QString theme() const { return m_settings.theme; }
    void setTheme(const QString &id);
    QString difficulty() const { return m_settings.difficulty; }
    void setDifficulty(const QString &id);
    QStringList rules() const { return m_settings.rules; }
    void setRules(const QStringList &rules);
    QString mode() const { return m_settings.mode; }
    void setMode(const QString &id);

    bool showsQuizFields() const;
    bool showsCardRules() const;
    bool showsImpostorFields() const;
    bool showsSizeChips() const { return m_game.playerChoices().size() >= 2; }
    QString fixedSizeText() const;
    QString roundsTitle() const;
    QString secondsTitle() const;

    // The sheet opens on the router's game with the saved size.
    Q_INVOKABLE void open(const QString &gameId);
    // Another game from the picker (the current one too): every field but
    // the visibility back to that game's defaults.
    Q_INVOKABLE void select(const QString &gameId);
    // The settings as the request carries them: only the chosen game's
    // fields keep their choices.
    MatchSettings settings() const;
    // Nothing while an earlier creation is under way.
    Q_INVOKABLE void create();

signals:
    void changed();

private:
    void reset(const GameMode &game, int maxPlayers);

    QPointer<GamesStore> m_store;
    Haptics *m_haptics = nullptr;
    GameMode m_game;
    bool m_isPublic = false;
    int m_maxPlayers = 0;
    MatchSettings m_settings;
};

} // namespace velmorra
