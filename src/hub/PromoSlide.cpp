/*
 * Assembles the promo carousel from a featured game and a player count. Small helpers build the
 * buttons, each pairing a label and symbol with an action and its game, and slides() puts three or
 * four slides in display order. The name functions turn the enums into strings, and the title size
 * depends on the title's visible length.
 */
#include "hub/PromoSlide.h"

#include <QTextBoundaryFinder>

namespace velmorra {

namespace {

PromoButton button(const QString &label, const QString &symbol, PromoAction::Kind kind, const GameMode &game)
{
    return PromoButton{label, symbol, PromoAction{kind, game}};
}

PromoButton play(const GameMode &game)
{
    return button(QStringLiteral("Jouer"), QStringLiteral("play.fill"), PromoAction::Kind::quickMatch, game);
}

PromoButton options(const GameMode &game)
{
    return button(QStringLiteral("Options"), QStringLiteral("slider.horizontal.3"), PromoAction::Kind::openGame, game);
}

// Counts what a reader sees as characters: a letter followed by a combining accent counts once,
// where QString::size() would give 2.
int graphemes(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // The finder starts at 0, so each later boundary closes one grapheme; it returns -1 at the
    // end, which stops the loop, and an empty text counts 0.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

} // namespace

QString PromoAction::kindName() const
{
    switch (kind) {
    case Kind::quickMatch: return QStringLiteral("quickMatch");
    case Kind::openGame: return QStringLiteral("openGame");
    case Kind::createRoom: return QStringLiteral("createRoom");
    // Leaves the switch for the return below, so the function has a result on every path.
    case Kind::friends: break;
    }
    return QStringLiteral("friends");
}

QString PromoSlide::visualName() const
{
    switch (visual) {
    case Visual::knight: return QStringLiteral("knight");
    case Visual::unoCards: return QStringLiteral("unoCards");
    case Visual::rings: return QStringLiteral("rings");
    // Shares the return after the switch, as in kindName().
    case Visual::friends: break;
    }
    return QStringLiteral("friends");
}

int PromoSlide::titlePointSize() const
{
    // A title of 8 graphemes gets 30 and one of 9 gets 24; "Ton salon privé" has 15 and so gets
    // 24.
    return graphemes(title) < 9 ? 30 : 24;
}

QList<PromoSlide> PromoSlide::slides(const GameMode &featured, int players)
{
    const GameMode uno = GameMode::named(QStringLiteral("unorush"));
    const GameMode tremor = GameMode::named(QStringLiteral("tremor"));
    // Decides both the wording of the card-game slide and whether a separate quick-match slide is
    // needed.
    const bool featuresUno = featured.id == uno.id;

    // When this game is the featured one, its slide takes over the quick-match heading; its
    // buttons are the same either way.
    const PromoSlide cards{QStringLiteral("unorush"),
                           featuresUno ? QStringLiteral("PARTIE RAPIDE") : QStringLiteral("NOUVEAU · EN PAYSAGE"),
                           uno.title,
                           QStringLiteral("Le jeu de cartes culte."),
                           Visual::unoCards,
                           play(uno),
                           options(uno)};
    // This slide has a single button, so the second is nullopt.
    const PromoSlide rings{QStringLiteral("tremor"),
                           QStringLiteral("ORIGINAL VELMORRA"),
                           tremor.title,
                           QStringLiteral("Devine où la Terre va trembler."),
                           Visual::rings,
                           button(QStringLiteral("Découvrir"), QStringLiteral("arrow.right"),
                                  PromoAction::Kind::openGame, tremor),
                           std::nullopt};
    // Creating a room carries the featured game along, while the friends action concerns no game
    // and gets a default GameMode.
    const PromoSlide friends{QStringLiteral("friends"),
                             QStringLiteral("ENTRE AMIS"),
                             QStringLiteral("Ton salon privé"),
                             QStringLiteral("Crée une partie, partage le code."),
                             Visual::friends,
                             button(QStringLiteral("Créer un salon"), QStringLiteral("plus"),
                                    PromoAction::Kind::createRoom, featured),
                             button(QStringLiteral("Amis"), QStringLiteral("person.2"), PromoAction::Kind::friends,
                                    GameMode{})};
    // The featured game already has its own slide here, so a quick slide would show it twice;
    // three slides are returned.
    if (featuresUno)
        return {cards, rings, friends};

    // The id is "quick" whatever the game, so it stays distinct from the other slides' ids even
    // when tremor is featured. Four players and 10 minutes read "4 joueurs · 10 min".
    const PromoSlide quick{QStringLiteral("quick"),
                           QStringLiteral("PARTIE RAPIDE"),
                           featured.title,
                           QString::number(players) + QStringLiteral(" joueurs · ") + QString::number(featured.minutes)
                               + QStringLiteral(" min"),
                           Visual::knight,
                           play(featured),
                           options(featured)};
    return {quick, cards, rings, friends};
}

} // namespace velmorra
