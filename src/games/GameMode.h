/*
 * Describes a game of the catalogue as a plain value that QML can read but not write, since its
 * gadget properties are constant. Stored fields sit beside getters computed from them at each
 * read: the family gives its title, the optional badge a plain text. The static functions give the
 * whole catalogue by reference, and a single entry or a family's games by value.
 */
#pragma once

#include "games/GameFamily.h"
#include "games/MatchSettings.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmorra {

// One game of the catalogue; identified by `id`, compared on every field.
struct GameMode {
    // The macro ends in a private section, even in a struct, so the public label after the
    // properties is what keeps the fields reachable.
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString familyTitle READ familyTitle CONSTANT)
    Q_PROPERTY(int minPlayers MEMBER minPlayers CONSTANT)
    Q_PROPERTY(int maxPlayers MEMBER maxPlayers CONSTANT)
    Q_PROPERTY(int minutes MEMBER minutes CONSTANT)
    Q_PROPERTY(QString tagline MEMBER tagline CONSTANT)
    Q_PROPERTY(QStringList rules MEMBER rules CONSTANT)
    Q_PROPERTY(QString badge READ badgeText CONSTANT)
    Q_PROPERTY(QString players READ players CONSTANT)
    Q_PROPERTY(QString summary READ summary CONSTANT)
    Q_PROPERTY(QList<int> playerChoices READ playerChoices CONSTANT)
    Q_PROPERTY(int defaultPlayers READ defaultPlayers CONSTANT)
    Q_PROPERTY(QList<int> roundChoices READ roundChoices CONSTANT)
    Q_PROPERTY(QList<int> timeChoices READ timeChoices CONSTANT)
    Q_PROPERTY(velmorra::MatchSettings defaultSettings READ defaultSettings CONSTANT)
public:
    QString id;
    QString title;
    QString symbol;
    GameFamily family = GameFamily::words;
    int minPlayers = 0;
    int maxPlayers = 0;
    int minutes = 0;
    QString tagline;
    QStringList rules;
    std::optional<QString> badge;

    // The sixteen games, in catalogue order.
    static const QList<GameMode> &catalog();
    // The entry with that id, else the quiz ("quizrush").
    static GameMode named(const QString &id);
    static QList<GameMode> games(GameFamily family);

    QString familyTitle() const { return gameFamilyValue(family); }
    // An absent badge reads as an empty string, so QML tests the text and never meets a null.
    QString badgeText() const { return badge.value_or(QString()); }
    // "2 à 8", or "2" when the range is one count.
    QString players() const;
    // "2 à 8 joueurs · 6 min"
    QString summary() const;
    // "1 question", "3 manches", "0 manche".
    Q_INVOKABLE QString roundsText(int count) const;

    QList<int> playerChoices() const;
    int defaultPlayers() const;
    QList<int> roundChoices() const;
    QList<int> timeChoices() const;
    MatchSettings defaultSettings() const;

    // An absent badge and an empty one compare as different here, though badgeText() gives the
    // same text for both.
    friend bool operator==(const GameMode &, const GameMode &) = default;
};

} // namespace velmorra

// Must stand outside the namespace, with the full type name.
Q_DECLARE_METATYPE(velmorra::GameMode)
