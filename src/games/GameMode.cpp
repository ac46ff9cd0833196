/*
 * Holds the fixed catalogue of games and derives from each entry its texts, the choices offered
 * for a match and the default settings. Lookups by id or family copy entries out of one shared
 * static list. The choices depend on the entry's player range or on its id, and the defaults are
 * picked from those choices, apart from one game with its own. The ids therefore act as keys
 * throughout: changing one here without the comparisons below silently gives that game the general
 * values.
 */
#include "games/GameMode.h"

#include "games/CatalogLookup.h"

#include <cstdlib>

namespace velmorra {

const QList<GameMode> &GameMode::catalog()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Fields are filled by position: the three numbers are the fewest players, the most
    // players and the minutes, so swapping two of them still compiles. An id need not resemble its
    // title ("unorush" is shown as THE ONE), and the code compares ids only. The order here is the
    // order games() returns.
    static const QList<GameMode> games{
        {QStringLiteral("tremor"), QStringLiteral("TREMOR"), QStringLiteral("waveform.path.ecg"), GameFamily::originals, 2, 8, 6,
         QStringLiteral("Devine où et quand la Terre va trembler. Le jeu né de Tellura."),
         {QStringLiteral("Chaque manche montre une région du monde."),
          QStringLiteral("Estime la magnitude du prochain séisme réel."),
          QStringLiteral("Le plus proche de la réalité marque le plus.")},
         QStringLiteral("Original")},
        {QStringLiteral("viral"), QStringLiteral("VIRAL"), QStringLiteral("megaphone"), GameFamily::originals, 4, 10, 10,
         QStringLiteral("Vote secret, alliances et retournements. Un seul reste en jeu."),
         {QStringLiteral("Chaque tour, tout le monde vote en secret."),
          QStringLiteral("Le joueur le plus désigné est éliminé."),
          QStringLiteral("Négocie dans le chat, mais garde ton vote pour toi.")},
         QStringLiteral("Original")},
        {QStringLiteral("jackpot"), QStringLiteral("JACKPOT ROOM"), QStringLiteral("circle.hexagongrid"), GameFamily::originals, 3, 8, 8,
         QStringLiteral("Un pot commun de points qui grossit. Sors au bon moment."),
         {QStringLiteral("Le pot grossit à chaque seconde."),
          QStringLiteral("Sors quand tu veux : tu gardes ta part."),
          QStringLiteral("Si le pot explose, ceux restés dedans perdent tout. Points uniquement.")},
         std::nullopt},
        {QStringLiteral("mine"), QStringLiteral("MINE"), QStringLiteral("burst"), GameFamily::originals, 2, 6, 5,
         QStringLiteral("Avance case par case, évite les mines, encaisse tes points à temps."),
         {QStringLiteral("Chacun révèle des cases à son tour."),
          QStringLiteral("Chaque case sûre ajoute des points."),
          QStringLiteral("Une mine fait tout perdre : arrête-toi avant.")},
         std::nullopt},
        {QStringLiteral("unorush"), QStringLiteral("THE ONE"), QStringLiteral("rectangle.stack"), GameFamily::classics, 2, 6, 10,
         QStringLiteral("Le grand jeu de cartes de défausse, en paysage et en temps réel."),
         {QStringLiteral("Pose une carte de même couleur, de même chiffre ou de même symbole."),
          QStringLiteral("Passe, Inversion, +2 et Jokers font basculer la partie."),
          QStringLiteral("Annonce « ONE ! » à ta dernière carte. Le premier sans carte gagne la manche.")},
         QStringLiteral("Jouable")},
        {QStringLiteral("monoporush"), QStringLiteral("MONOPORUSH"), QStringLiteral("building.2"), GameFamily::classics, 2, 4, 30,
         QStringLiteral("Achète, construis, négocie. Un plateau d'économie version VELMORRA."),
         {QStringLiteral("Lance les dés et avance sur le plateau."),
          QStringLiteral("Achète des quartiers et construis."),
          QStringLiteral("Le dernier joueur solvable gagne. Monnaie de jeu uniquement.")},
         std::nullopt},
        {QStringLiteral("chessrush"), QStringLiteral("CHESSRUSH"), QStringLiteral("crown"), GameFamily::classics, 2, 2, 10,
         QStringLiteral("Les échecs en partie rapide, avec un adversaire de ton niveau."),
         {QStringLiteral("Règles officielles des échecs."),
          QStringLiteral("Cadence rapide : 5 minutes par joueur."),
          QStringLiteral("Le classement suit ton niveau.")},
         std::nullopt},
        {QStringLiteral("damerush"), QStringLiteral("DAMERUSH"), QStringLiteral("circle.grid.2x2"), GameFamily::classics, 2, 2, 10,
         QStringLiteral("Les dames, simples à apprendre, longues à maîtriser."),
         {QStringLiteral("Avance en diagonale et capture en sautant."),
          QStringLiteral("Atteins la dernière rangée pour faire une dame."),
          QStringLiteral("Le joueur sans pièce ni coup perd.")},
         std::nullopt},
        {QStringLiteral("ludorush"), QStringLiteral("LUDORUSH"), QStringLiteral("dice"), GameFamily::classics, 2, 4, 15,
         QStringLiteral("Le grand classique des dés et des petits chevaux."),
         {QStringLiteral("Fais 6 pour sortir un pion."),
          QStringLiteral("Capture les pions adverses sur ta route."),
          QStringLiteral("Ramène tous tes pions à la maison.")},
         std::nullopt},
        {QStringLiteral("beloterush"), QStringLiteral("BELOTERUSH"), QStringLiteral("suit.heart"), GameFamily::classics, 4, 4, 15,
         QStringLiteral("La belote en équipes de deux, comme au café."),
         {QStringLiteral("Deux équipes de deux joueurs."),
          QStringLiteral("Prends l'atout ou passe."),
          QStringLiteral("La première équipe à 1 000 points gagne.")},
         std::nullopt},
        {QStringLiteral("quizrush"), QStringLiteral("QUIZ"), QStringLiteral("questionmark.bubble"), GameFamily::words, 2, 8, 5,
         QStringLiteral("Culture générale en temps réel. Le plus rapide et le plus juste gagne."),
         {QStringLiteral("Une question, quatre réponses, quelques secondes."),
          QStringLiteral("Bonne réponse : 500 points, plus un bonus de vitesse."),
          QStringLiteral("Le classement s'affiche après chaque question.")},
         QStringLiteral("Jouable")},
        {QStringLiteral("categorush"), QStringLiteral("CATEGORUSH"), QStringLiteral("textformat.abc"), GameFamily::words, 2, 8, 4,
         QStringLiteral("Une lettre, des catégories, un chrono. Trouve avant les autres."),
         {QStringLiteral("Une lettre est tirée au hasard."),
          QStringLiteral("Trouve un mot par catégorie."),
          QStringLiteral("Les mots uniques rapportent le double.")},
         std::nullopt},
        {QStringLiteral("dessinrush"), QStringLiteral("DESSINRUSH"), QStringLiteral("pencil.and.scribble"), GameFamily::words, 3, 8, 8,
         QStringLiteral("Dessine, fais deviner, devine. À tour de rôle."),
         {QStringLiteral("Un joueur dessine un mot secret."),
          QStringLiteral("Les autres devinent le plus vite possible."),
          QStringLiteral("Dessinateur et devineurs marquent ensemble.")},
         QStringLiteral("Nouveau")},
        {QStringLiteral("motrush"), QStringLiteral("MOTRUSH"), QStringLiteral("a.square"), GameFamily::words, 2, 2, 6,
         QStringLiteral("Le mot du jour en duel. Six essais, un gagnant."),
         {QStringLiteral("Trouve le mot de cinq lettres."),
          QStringLiteral("Les couleurs indiquent les lettres bien placées."),
          QStringLiteral("Le plus rapide des deux gagne.")},
         std::nullopt},
        {QStringLiteral("intrurush"), QStringLiteral("IMPOSTOR"), QStringLiteral("theatermasks"), GameFamily::bluff, 4, 10, 12,
         QStringLiteral("Un imposteur se cache parmi vous. Il ne le sait peut-être même pas."),
         {QStringLiteral("Tout le monde reçoit le même mot secret, sauf l'imposteur : le sien est très proche."),
          QStringLiteral("À tour de rôle, chacun donne un indice d'un à trois mots, sans jamais dire son mot."),
          QStringLiteral("Puis la table vote : le plus désigné est éliminé et son rôle révélé."),
          QStringLiteral("Les civils gagnent en éliminant tous les imposteurs. Les imposteurs, s'il ne reste qu'un civil."),
          QStringLiteral("Le Fantôme n'a aucun mot : éliminé, il vole la manche s'il devine celui des civils.")},
         QStringLiteral("Jouable")},
        {QStringLiteral("snakerush"), QStringLiteral("SNAKERUSH"), QStringLiteral("waveform.path"), GameFamily::bluff, 2, 10, 3,
         QStringLiteral("Une arène, des serpents, un seul survivant."),
         {QStringLiteral("Grandis en ramassant les points lumineux."),
          QStringLiteral("Ne touche pas les autres serpents."),
          QStringLiteral("Le dernier en vie remporte la manche.")},
         QStringLiteral("Nouveau")},
    };
    return games;
}

// Always gives a game: an unknown or empty id yields the quizrush entry, so a caller that must
// detect unknown ids has to compare the result's id with the one it asked for. The match is exact,
// case included.
GameMode GameMode::named(const QString &id)
{
    for (const auto &game : catalog()) {
        if (game.id == id)
            return game;
    }
    // entryNamed() has a fallback of its own, the first entry of the table, which would apply if
    // quizrush left the catalogue.
    return entryNamed(catalog(), QStringLiteral("quizrush"));
}

// Keeps the catalogue's order within the family; a family without games gives an empty list.
QList<GameMode> GameMode::games(GameFamily family)
{
    QList<GameMode> out;
    for (const auto &game : catalog()) {
        if (game.family == family)
            out.append(game);
    }
    return out;
}

// A fixed count is shown once: 4 and 4 give "4", while 2 and 8 give "2 à 8".
QString GameMode::players() const
{
    if (minPlayers == maxPlayers)
        return QString::number(minPlayers);
    return QString::number(minPlayers) + QStringLiteral(" à ") + QString::number(maxPlayers);
}

// TREMOR, with 2, 8 and 6, reads "2 à 8 joueurs · 6 min". The plural can stay fixed because no
// entry allows fewer than two players.
QString GameMode::summary() const
{
    return players() + QStringLiteral(" joueurs · ") + QString::number(minutes) + QStringLiteral(" min");
}

QString GameMode::roundsText(int count) const
{
    // French takes the plural from two on, so 0 and 1 stay singular: "1 manche", "3 manches", and
    // "8 questions" for the quiz.
    auto word = id == QLatin1String("quizrush") ? QStringLiteral("question") : QStringLiteral("manche");
    if (count > 1)
        word += QLatin1Char('s');
    return QString::number(count) + QLatin1Char(' ') + word;
}

QList<int> GameMode::playerChoices() const
{
    QList<int> choices;
    // Offers only these sizes, even where the range allows others: 3 to 8 players gives 3, 4, 6
    // and 8, never 5 or 7.
    for (const int candidate : {2, 3, 4, 6, 8, 10}) {
        if (candidate >= minPlayers && candidate <= maxPlayers)
            choices.append(candidate);
    }
    // A range that falls between the candidates, such as 5 to 5, would leave nothing to offer. Its
    // maximum is used then, which also keeps the list non-empty for the first() call in
    // defaultPlayers().
    if (choices.isEmpty())
        choices.append(maxPlayers);
    return choices;
}

// Picks the offered size nearest to four. A range that includes 4 gives 4, since 4 is one of the
// candidates; a game for exactly two players gives 2, and a range of 2 to 3 would give 3.
int GameMode::defaultPlayers() const
{
    const auto choices = playerChoices();
    int best = choices.first();
    for (const int candidate : choices) {
        // Strictly nearer only: on a tie the earlier, smaller count stays.
        if (std::abs(candidate - 4) < std::abs(best - 4))
            best = candidate;
    }
    return best;
}

// Each list runs upwards and needs at least two values, because defaultSettings() takes the one at
// index 1.
QList<int> GameMode::roundChoices() const
{
    if (id == QLatin1String("quizrush"))
        return {5, 8, 12};
    if (id == QLatin1String("unorush"))
        return {1, 3, 5};
    if (id == QLatin1String("intrurush"))
        return {1, 2, 3};
    return {3, 5, 7};
}

// Values in seconds, under the same rule as roundChoices(): the middle one becomes the default.
QList<int> GameMode::timeChoices() const
{
    if (id == QLatin1String("quizrush"))
        return {8, 12, 20};
    if (id == QLatin1String("unorush"))
        return {10, 20, 30};
    if (id == QLatin1String("intrurush"))
        return {15, 25, 40};
    return {30, 60, 90};
}

MatchSettings GameMode::defaultSettings() const
{
    MatchSettings settings;
    // The one game whose default is not the middle choice: it starts with 1 round where index 1
    // would give 3. Its 20 seconds do equal the middle of 10, 20 and 30, but are written out, so a
    // change in timeChoices() must be repeated here.
    if (id == QLatin1String("unorush")) {
        settings.rounds = 1;
        settings.seconds = 20;
    } else {
        // Gives 8 rounds of 12 seconds for quizrush, 2 of 25 for intrurush, and 5 of 60 for games
        // without lists of their own.
        settings.rounds = roundChoices().at(1);
        settings.seconds = timeChoices().at(1);
    }
    settings.theme = QStringLiteral("all");
    settings.difficulty = QStringLiteral("mixed");
    settings.rules = {};
    settings.mode = QStringLiteral("classic");
    return settings;
}

} // namespace velmorra
