/*
 * Checks what the table's special effects show, say and make the player feel. Geometry and text
 * helpers are pure functions, tested with tables of inputs and expected results. Countdowns and
 * the records handed to QML are tested through an engine that receives server snapshots. The last
 * group drives the reveal sequence, which turns a key, a kind and an outcome into a timed flip and
 * reveal with haptics. Seat 0 is the local player throughout the wording tests, whatever name it
 * carries.
 */
#include "UnoSnapshots.h"
#include "UnoTestSuite.h"
#include "UnoTestTable.h"

#include "uno/UnoEffectGeometry.h"
#include "uno/UnoEffectTexts.h"
#include "uno/UnoEffectsQml.h"
#include "uno/UnoReactionItems.h"
#include "uno/UnoRevealSequence.h"

#include <QSignalSpy>

using namespace velmorra;
using namespace unosnap;

namespace {

// Only names are filled in, as the text helpers under test are given nothing else to work with;
// the position in the list is the seat number.
QList<UnoSeat> seatsNamed(const QStringList &names)
{
    QList<UnoSeat> out;
    for (const auto &name : names)
        out.append(UnoSeat{name});
    return out;
}

// The count is fixed at 4, which is the number that appears in every expected penalty line.
UnoVerdict verdict(int accuser, int accused, bool right, int loser, std::optional<UnoCard> proof = std::nullopt)
{
    UnoVerdict v;
    v.accuser = accuser;
    v.accused = accused;
    v.right = right;
    v.loser = loser;
    v.proof = proof;
    v.count = 4;
    return v;
}

// Fields not set here keep their defaults, so the wording and tint checks rest on the two seats
// and the winner.
UnoDuel duel(int by, int seat, bool defenderWins)
{
    UnoDuel d;
    d.by = by;
    d.seat = seat;
    d.defenderWins = defenderWins;
    return d;
}

// Compares with an absolute tolerance, because sums and trigonometry leave tiny remainders and a
// relative comparison is of little use near zero.
bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

} // namespace

class UnoEffectsTests : public QObject {
    Q_OBJECT
private slots:
    void reactionItem_data()
    {
        // A row with neither emoji nor phrase expects the lookup to find nothing.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("emoji");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("first emoji") << "laugh" << "😂" << "";
        QTest::newRow("salute") << "salute" << "🫡" << "";
        QTest::newRow("first phrase") << "gg" << "" << "GG !";
        QTest::newRow("last phrase") << "mercy" << "" << "Pitié…";
        // Slap is handled apart from the catalogue, so looking it up must give no item.
        QTest::newRow("slap is no item") << "slap" << "" << "";
        QTest::newRow("case matters") << "GG" << "" << "";
        QTest::newRow("empty") << "" << "" << "";
    }

    void reactionItem()
    {
        QFETCH(QString, id);
        QFETCH(QString, emoji);
        QFETCH(QString, phrase);
        const auto item = UnoReaction::item(id);
        // One column filled is enough to expect an item. The fields are then compared in full, so
        // an emoji must have an empty phrase and the other way round.
        QCOMPARE(item.has_value(), !emoji.isEmpty() || !phrase.isEmpty());
        if (item) {
            QCOMPARE(item->id, id);
            QCOMPARE(item->emoji, emoji);
            QCOMPARE(item->phrase, phrase);
        }
    }

    void catalogueOrder()
    {
        QStringList ids;
        // Iterates over the addresses of the two catalogues, so they are read in place without
        // copying; emojis are expected ahead of phrases.
        for (const auto *list : {&UnoReaction::emojis(), &UnoReaction::phrases()})
            for (const auto &item : *list)
                ids << item.id;
        QCOMPARE(ids, (QStringList{"laugh", "angry", "fire", "clap", "shock", "skull", "clown", "salute", "cry", "gg",
                                   "nice", "hurry", "mercy"}));
        // Index 2 is the entry with the id hurry, which ties the order of ids to the displayed
        // text.
        QCOMPARE(UnoReaction::phrases().at(2).phrase, QStringLiteral("Dépêche-toi !"));
    }

    void slapPath_data()
    {
        // Progress `p` runs from 0 at the sender to 1 at the target.
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<double>("p");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<double>("angle");
        QTest::newRow("start") << QPointF(62, 281) << QPointF(426, 78) << 0.0 << QPointF(62, 281) << -40.0;
        // The middle of the straight line is (200, 150), and the arc lifts it by 46 to y = 104,
        // since y grows downwards. The angle passes through 0 here, halfway between -40 and 40.
        QTest::newRow("halfway, 46 above the line") << QPointF(100, 200) << QPointF(300, 100) << 0.5
                                                    << QPointF(200, 104) << 0.0;
        QTest::newRow("arrival") << QPointF(62, 281) << QPointF(426, 78) << 1.0 << QPointF(426, 78) << 40.0;
        // With no distance to cover only the lift remains: 50 - 46 = 4.
        QTest::newRow("same points rise and fall") << QPointF(50, 50) << QPointF(50, 50) << 0.5 << QPointF(50, 4)
                                                   << 0.0;
    }

    void slapPath()
    {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(double, p);
        QFETCH(QPointF, point);
        QFETCH(double, angle);
        const auto at = UnoEffectGeometry::slapPoint(from, to, p);
        QVERIFY2(near(at, point), qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
        QCOMPARE(UnoEffectGeometry::slapAngle(p), angle);
    }

    void sparks_data()
    {
        // Sparks stand at equal angles on a circle of 14, so spark i points at 2 * pi * i / 14.
        QTest::addColumn<int>("i");
        QTest::addColumn<bool>("released");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<double>("length");
        QTest::addColumn<bool>("white");
        // Before release the spark sits 40 from the centre; the next row sends the same spark out
        // to 150 with its length unchanged.
        QTest::newRow("0 at rest") << 0 << false << QPointF(40, 0) << 16.0 << true;
        QTest::newRow("0 flown, long and far") << 0 << true << QPointF(150, 0) << 16.0 << true;
        // Colour and reach are independent: this spark is white like spark 0 but flies only 105
        // and is 10 long.
        QTest::newRow("3 short and white") << 3 << true
                                           << QPointF(105 * std::cos(6 * M_PI / 14), 105 * std::sin(6 * M_PI / 14))
                                           << 10.0 << true;
        // Spark 7 is exactly opposite spark 0. The sine of pi is not quite zero in floating point,
        // so the expected value is computed the same way rather than written as 0.
        QTest::newRow("7 on the negative axis") << 7 << true << QPointF(-105, 105 * std::sin(M_PI)) << 10.0 << false;
        // A positive sine puts the spark lower on the screen, as y grows downwards.
        QTest::newRow("1 below the axis") << 1 << true
                                          << QPointF(105 * std::cos(M_PI / 7), 105 * std::sin(M_PI / 7)) << 10.0
                                          << false;
        QTest::newRow("12 long and white") << 12 << true
                                           << QPointF(150 * std::cos(24 * M_PI / 14), 150 * std::sin(24 * M_PI / 14))
                                           << 16.0 << true;
    }

    void sparks()
    {
        QFETCH(int, i);
        QFETCH(bool, released);
        QFETCH(QPointF, offset);
        QFETCH(double, length);
        QFETCH(bool, white);
        const auto s = UnoEffectGeometry::spark(i, released);
        QVERIFY2(std::abs(s.dx - offset.x()) < 1e-9 && std::abs(s.dy - offset.y()) < 1e-9,
                 qPrintable(QStringLiteral("%1,%2").arg(s.dx).arg(s.dy)));
        QCOMPARE(s.length, length);
        QCOMPARE(s.white, white);
        // The quarter turn is added to the spark's direction, so spark 0 is rotated by 90 degrees
        // and spark 7 by 270.
        QVERIFY(std::abs(s.rotation - (360.0 * i / 14 + 90)) < 1e-9);
    }

    void flipCard_data()
    {
        // The two sides swap abruptly at 90 degrees instead of fading. At exactly 90 the face
        // already counts as showing, and in each row one side is fully visible and the other
        // hidden, so the card does not vanish or show both.
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("face");
        QTest::addColumn<double>("back");
        QTest::newRow("0 back facing") << 0.0 << 0.0 << 1.0;
        QTest::newRow("89 back nearly edge-on") << 89.0 << 0.0 << 1.0;
        QTest::newRow("90 face edge-on") << 90.0 << 1.0 << 0.0;
        QTest::newRow("180 face facing") << 180.0 << 1.0 << 0.0;
    }

    void flipCard()
    {
        QFETCH(double, angle);
        QFETCH(double, face);
        QFETCH(double, back);
        QCOMPARE(UnoEffectGeometry::flipFaceOpacity(angle), face);
        QCOMPARE(UnoEffectGeometry::flipBackOpacity(angle), back);
    }

    void verdictTexts_data()
    {
        // The tint depends on the local player: danger when seat 0 draws, jadeBright when seat 0
        // is involved and someone else draws, and accent when the dispute is between others. The
        // outcome is error only when seat 0 draws.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("accuser");
        QTest::addColumn<int>("accused");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("loser");
        QTest::addColumn<bool>("proof");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<QString>("penalty");
        QTest::addColumn<QString>("tint");
        QTest::addColumn<QString>("outcome");
        const QStringList table{"Toi", "Léa", "Bob"};
        QTest::newRow("I accuse wrongly")
            << table << 0 << 1 << false << 0 << false
            << "Tu accuses Léa. Pioche, c'est dire « je n'ai rien à jouer »."
            << "Aucune carte jouable : Léa disait vrai." << "ACCUSATION À TORT" << "Tu pioches 4 cartes" << "danger"
            << "error";
        // The accused is seat 0, so both the accusation and the caption address the player
        // directly instead of using the name.
        QTest::newRow("I am caught with a playable card")
            << table << 1 << 0 << true << 0 << true
            << "Léa t'accuse de bluffer. Pioche, c'est dire « je n'ai rien à jouer »."
            << "Tu avais 3 Corail : jouable !" << "BLUFF DÉMASQUÉ" << "Tu pioches 4 cartes" << "danger" << "error";
        QTest::newRow("I am accused wrongly")
            << table << 1 << 0 << false << 1 << false
            << "Léa t'accuse de bluffer. Pioche, c'est dire « je n'ai rien à jouer »."
            << "Aucune carte jouable : tu disais vrai." << "ACCUSATION À TORT" << "Léa pioche 4 cartes"
            << "jadeBright" << "success";
        QTest::newRow("between others")
            << table << 2 << 1 << true << 1 << true
            << "Bob accuse Léa de bluffer. Pioche, c'est dire « je n'ai rien à jouer »."
            << "Léa avait 3 Corail : jouable !" << "BLUFF DÉMASQUÉ" << "Léa pioche 4 cartes" << "accent" << "success";
        // Here the accusation is right but no proof card is given. The caption follows the missing
        // proof while the stamp follows the ruling, so the two are read from different fields.
        QTest::newRow("my accusation upheld") << table << 0 << 2 << true << 2 << false
                                              << "Tu accuses Bob. Pioche, c'est dire « je n'ai rien à jouer »."
                                              << "Aucune carte jouable : Bob disait vrai." << "BLUFF DÉMASQUÉ"
                                              << "Bob pioche 4 cartes" << "jadeBright" << "success";
        // An opponent who shares the local player's name is still an opponent.
        QTest::newRow("an opponent named Toi")
            << QStringList{"Toi", "Toi", "Bob"} << 2 << 1 << false << 2 << false
            << "Bob accuse Toi de bluffer. Pioche, c'est dire « je n'ai rien à jouer »."
            << "Aucune carte jouable : Toi disait vrai." << "ACCUSATION À TORT" << "Bob pioche 4 cartes" << "accent"
            << "success";
        // Seat 1 draws and shares the local name, yet the third person must remain: wording is
        // chosen by seat number, not by comparing names.
        QTest::newRow("an opponent named Toi draws")
            << QStringList{"Toi", "Toi", "Bob"} << 2 << 1 << true << 1 << true
            << "Bob accuse Toi de bluffer. Pioche, c'est dire « je n'ai rien à jouer »."
            << "Toi avait 3 Corail : jouable !" << "BLUFF DÉMASQUÉ" << "Toi pioche 4 cartes" << "accent" << "success";
    }

    void verdictTexts()
    {
        QFETCH(QStringList, names);
        QFETCH(int, accuser);
        QFETCH(int, accused);
        QFETCH(bool, right);
        QFETCH(int, loser);
        QFETCH(bool, proof);
        const auto seats = seatsNamed(names);
        // The proof is a coral 3, which is where "3 Corail" in the expected captions comes from.
        const auto v = verdict(accuser, accused, right, loser,
                               proof ? std::optional(num("p", 3, UnoColor::coral)) : std::nullopt);
        // QTEST compares with the column of that name in the current row, so these columns need no
        // fetch of their own.
        QTEST(UnoEffectTexts::verdictSentence(seats, v), "sentence");
        // Until the cards are turned, the caption is the same for every row and gives nothing of
        // the result away.
        QCOMPARE(UnoEffectTexts::revealCaption(seats, v, false), QStringLiteral("On vérifie sa main…"));
        QTEST(UnoEffectTexts::revealCaption(seats, v, true), "caption");
        QTEST(UnoEffectTexts::stampText(v), "stamp");
        QTEST(UnoEffectTexts::penaltyLine(seats, v), "penalty");
        // Tints are compared by name, which makes a failed row readable.
        QTEST(UnoEffectTexts::tintName(UnoEffectTexts::stampTint(v)), "tint");
        UnoEffectsQml effects;
        // This outcome is the word that the reveal sequence takes to pick its closing haptic.
        QTEST(effects.verdictOutcome(QVariant::fromValue(v)), "outcome");
    }

    void duelLines_data()
    {
        // Tint and outcome depend only on who wins: an attacker's win gives accent and success, a
        // defender's win gives danger and warning, whichever side the local player is on.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("by");
        QTest::addColumn<int>("seat");
        QTest::addColumn<bool>("defenderWins");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("tint");
        QTest::addColumn<QString>("outcome");
        const QStringList table{"Toi", "Léa", "Bob"};
        QTest::newRow("I attack and win") << table << 0 << 1 << false << "Léa perd le duel · +3" << "accent" << "success";
        QTest::newRow("I attack and lose") << table << 0 << 1 << true << "Léa remporte la manche !" << "danger"
                                           << "warning";
        // The local player has a sentence of their own only when losing as the defender. When
        // winning, as in the next row, the line uses the seat's name.
        QTest::newRow("I defend and lose") << table << 2 << 0 << false << "Duel perdu · tu pioches 3" << "accent"
                                           << "success";
        QTest::newRow("I defend and win") << table << 2 << 0 << true << "Toi remporte la manche !" << "danger"
                                          << "warning";
        // Seat 2 loses under the local player's name, so the line must stay in the third person.
        QTest::newRow("an opponent named Toi loses") << QStringList{"Toi", "Bob", "Toi"} << 1 << 2 << false
                                                     << "Toi perd le duel · +3" << "accent" << "success";
    }

    void duelLines()
    {
        QFETCH(QStringList, names);
        QFETCH(int, by);
        QFETCH(int, seat);
        QFETCH(bool, defenderWins);
        const auto d = duel(by, seat, defenderWins);
        QTEST(UnoEffectTexts::duelLine(seatsNamed(names), d), "line");
        QTEST(UnoEffectTexts::tintName(UnoEffectTexts::duelTint(d)), "tint");
        // The QML helper takes the duel wrapped in a QVariant, the form in which QML would pass
        // it.
        UnoEffectsQml effects;
        QTEST(effects.duelOutcome(QVariant::fromValue(d)), "outcome");
    }

    void heistMessage_data()
    {
        // The message stands out undimmed only for the player who has to answer. The one who made
        // the offer and those watching see a dimmed line.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("dimmed");
        QTest::newRow("I am asked") << 1 << 0 << "Léa veut échanger sa main avec toi" << false;
        QTest::newRow("I rob") << 0 << 2 << "En attente de Bob…" << true;
        QTest::newRow("I watch") << 1 << 2 << "Léa tente un braquage sur Bob" << true;
    }

    void heistMessage()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        // Three seats allow all three points of view: target, initiator and bystander.
        const auto m = UnoEffectTexts::heistMessage(seatsNamed({"Toi", "Léa", "Bob"}), UnoHeistOffer{from, to, 0});
        QTEST(m.text, "text");
        QTEST(m.dimmed, "dimmed");
    }

    void cardCount_data()
    {
        // French keeps the singular for zero, so the plural begins at two.
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "0 carte";
        QTest::newRow("one") << 1 << "1 carte";
        QTest::newRow("two") << 2 << "2 cartes";
    }

    void cardCount()
    {
        QFETCH(int, count);
        QTEST(UnoEffectTexts::cardCount(count), "text");
    }

    // The chip's red fill and the heist ring, from the seconds the engine's
    // clock leaves on a window the server opened.
    void countdowns_data()
    {
        // `left` is what the server grants in seconds and `elapse` is how much virtual time passes
        // before measuring, in milliseconds.
        QTest::addColumn<QString>("window");
        QTest::addColumn<double>("left");
        QTest::addColumn<qint64>("elapse");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<bool>("danger");
        // The chip's span is 4.5 s, so the bar stays full while more than that is left. With 6 s
        // granted, it starts to shrink after 1.5 s and is half full at 2.25 s.
        QTest::newRow("chip, more than its span") << "bluff" << 6.0 << qint64(0) << 1.0 << false;
        QTest::newRow("chip at 4.5 s") << "bluff" << 6.0 << qint64(1500) << 1.0 << false;
        QTest::newRow("chip at 2.25 s") << "bluff" << 6.0 << qint64(3750) << 0.5 << false;
        QTest::newRow("chip closed") << "bluff" << 6.0 << qint64(6000) << 0.0 << false;
        // The ring's span is 5 s: 7 s left is capped at 1.0, 3 s gives 0.6 and 1.5 s gives 0.3,
        // which falls below the danger threshold.
        QTest::newRow("ring at 7 s") << "heist" << 7.0 << qint64(0) << 1.0 << false;
        QTest::newRow("ring at 3 s") << "heist" << 7.0 << qint64(4000) << 0.6 << false;
        QTest::newRow("ring at 1.5 s") << "heist" << 7.0 << qint64(5500) << 0.3 << true;
        // Measured 2 s after the window has run out; the fraction stops at 0 instead of turning
        // negative.
        QTest::newRow("ring past its end") << "heist" << 7.0 << qint64(9000) << 0.0 << true;
    }

    void countdowns()
    {
        QFETCH(QString, window);
        QFETCH(double, left);
        QFETCH(qint64, elapse);
        QFETCH(double, fraction);
        QFETCH(bool, danger);
        // Both rules are switched on, so the same table serves either kind of window.
        UnoTestTable t(serverNames, QStringLiteral("m1"), 1, 3, 15, {"bluff", "heist"});
        t.feed(state(1));
        // Leaves ample virtual time for the first snapshot to be dealt with before the next one
        // arrives.
        t.clock.advance(10000);
        const bool bluff = window == QLatin1String("bluff");
        // The second snapshot differs between the two cases by its key and its phase: a bluff
        // window leaves the game in normal play, whereas a heist offer has a phase of its own.
        t.feed(state(2, {{bluff ? "bluff" : "heist",
                          bluff ? QJsonObject{{"seat", 0}, {"left", left}}
                                : QJsonObject{{"from", 0}, {"to", 2}, {"left", left}}},
                         {"phase", bluff ? "playing" : "heist"}}));
        // Moves no time, so the granted seconds are still whole when the measured wait begins.
        t.clock.advance(0);
        // Makes sure that the window did open; without this, the rows that expect 0 would also
        // pass with no window at all.
        QVERIFY(bluff ? t.e().bluffWindowState().has_value() : t.e().heistOfferState().has_value());
        t.clock.advance(elapse);
        const double seconds = bluff ? t.e().bluffSecondsLeft() : t.e().heistSecondsLeft();
        const double span = bluff ? UnoEffectTexts::accuseSpan : UnoEffectTexts::heistSpan;
        const double p = UnoEffectTexts::remainingFraction(seconds, span);
        QVERIFY2(std::abs(p - fraction) < 1e-9, qPrintable(QString::number(p)));
        // Only the ring has a danger limit, so the column is ignored in the chip rows.
        if (!bluff)
            QCOMPARE(p < UnoEffectTexts::heistDangerBelow, danger);
    }

    void noWindowLeavesNoSeconds()
    {
        UnoTestTable t(serverNames, QStringLiteral("m1"), 1, 3, 15, {"bluff", "heist"});
        t.feed(state(1));
        t.clock.advance(10000);
        // The rules are on but no window is open, and both readings must then be exactly zero.
        QCOMPARE(t.e().bluffSecondsLeft(), 0.0);
        QCOMPARE(t.e().heistSecondsLeft(), 0.0);
    }

    void oneCaption_data()
    {
        // The flag decides whether the name is shown, so an opponent with the local player's name
        // still gets a named caption. Names are put in capitals with their accents kept, as in
        // LÉA.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isMe");
        QTest::addColumn<QString>("caption");
        QTest::newRow("mine") << "Toi" << true << "DERNIÈRE CARTE";
        QTest::newRow("Léa") << "Léa" << false << "LÉA · DERNIÈRE CARTE";
        QTest::newRow("an opponent named Toi") << "Toi" << false << "TOI · DERNIÈRE CARTE";
    }

    void oneCaption()
    {
        QFETCH(QString, name);
        QFETCH(bool, isMe);
        QTEST(UnoEffectTexts::oneCaption(name, isMe), "caption");
    }

    void penaltyBadge_data()
    {
        // The headline appears only for the exact word "forgot"; other reasons, and the same word
        // with a capital, leave it empty. The number is shown with a plus sign even at zero.
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("countText");
        QTest::newRow("forgot") << "forgot" << 2 << "OUBLIÉ !" << "+2";
        QTest::newRow("bluff") << "bluff" << 2 << "" << "+2";
        QTest::newRow("case matters") << "Forgot" << 4 << "" << "+4";
        QTest::newRow("zero") << "drawCard" << 0 << "" << "+0";
    }

    void penaltyBadge()
    {
        QFETCH(QString, reason);
        QFETCH(int, count);
        QTEST(UnoEffectTexts::penaltyHeadline(reason), "headline");
        QTEST(UnoEffectTexts::penaltyCount(count), "countText");
    }

    // The verdict's proof, top card and colour reach QML with the record.
    void verdictRecordForQml()
    {
        UnoTestTable t(serverNames, QStringLiteral("m1"), 1, 3, 15, {"bluff"});
        // The table's colour is set to 2 while the top card keeps colour 0, so the check below can
        // tell the colour in play from the colour of the card.
        t.feed(state(1, {{"color", 2}}));
        t.clock.advance(10000);
        // The accusation and its penalty arrive in one snapshot: seat 2 accuses seat 1, is right,
        // and seat 1 draws four.
        const QJsonArray events{ev("accuse", {{"seat", 1}, {"by", 2}, {"right", true}, {"proof", cardJ("p", "3", 1)}}),
                                ev("penalty", {{"seat", 1}, {"count", 4}, {"reason", "bluff"}})};
        t.feed(state(2, {{"events", events}, {"color", 2}}));
        t.clock.advance(0);
        // Goes through the meta-object system as a QML binding does, so a field that is not
        // declared as a property fails here even though C++ code can see it.
        const auto value = t.e().property("verdict");
        const auto *meta = QMetaType(value.metaType()).metaObject();
        QVERIFY(meta);
        auto read = [&](const char *name) {
            // An unknown name gives an invalid value rather than a crash, and the comparison that
            // follows then fails.
            return meta->property(meta->indexOfProperty(name)).readOnGadget(value.constData());
        };
        QCOMPARE(read("proof").value<UnoCard>().id, QStringLiteral("p"));
        // The top card is d0, the single discard in the default snapshot.
        QCOMPARE(read("top").value<UnoCard>().id, QStringLiteral("d0"));
        QCOMPARE(read("color").toInt(), 2);
        // The id reaches QML as text without braces, so both sides have to be formatted alike to
        // match.
        QCOMPARE(read("id").toString(), t.e().verdictState()->id.toString(QUuid::WithoutBraces));
    }

    void duelCardsForQml()
    {
        // The wild is left out and the others keep their hand order. Jade 7 matches neither the
        // coral colour nor the 5, so the duel's choice is not limited to cards playable on the
        // pile.
        UnoTestTable t({"Toi", "Ana"});
        t.arrange({{num("a", 3, UnoColor::coral), card("w", {UnoFace::wild}), num("b", 7, UnoColor::jade)}, {}},
                  {num("d", 5, UnoColor::coral)}, UnoColor::coral);
        QStringList ids;
        for (const auto &v : t.e().property("duelCards").toList())
            ids << v.value<UnoCard>().id;
        QCOMPARE(ids, (QStringList{"a", "b"}));
    }

    void revealSteps_data()
    {
        // The kind sets the time of the flip and the first haptic; the outcome sets the second.
        // The reveal follows the flip by 950 ms for both kinds: 1000 to 1950 and 900 to 1850.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<qint64>("flipMs");
        QTest::addColumn<qint64>("revealMs");
        QTest::addColumn<QList<Feedback>>("felt");
        QTest::newRow("verdict, I draw") << "verdict" << "error" << qint64(1000) << qint64(1950)
                                         << QList<Feedback>{Feedback::impactMedium, Feedback::notificationError};
        QTest::newRow("verdict, others draw") << "verdict" << "success" << qint64(1000) << qint64(1950)
                                              << QList<Feedback>{Feedback::impactMedium, Feedback::notificationSuccess};
        QTest::newRow("duel, defender wins") << "duel" << "warning" << qint64(900) << qint64(1850)
                                             << QList<Feedback>{Feedback::impactHeavy, Feedback::notificationWarning};
        QTest::newRow("duel, attacker wins") << "duel" << "success" << qint64(900) << qint64(1850)
                                             << QList<Feedback>{Feedback::impactHeavy, Feedback::notificationSuccess};
    }

    void revealSteps()
    {
        QFETCH(QString, kind);
        QFETCH(QString, outcome);
        QFETCH(qint64, flipMs);
        QFETCH(qint64, revealMs);
        QFETCH(QList<Feedback>, felt);
        TestClock clock;
        Defaults defaults;
        RecordingHapticsDriver driver;
        Haptics haptics(defaults, driver);
        UnoRevealSequence seq(clock, haptics);
        seq.setKind(kind);
        seq.setOutcome(outcome);
        seq.start();
        // Two seconds is longer than either full sequence, so silence here shows that starting
        // without a key sets nothing in motion.
        clock.advance(2000);
        QVERIFY2(driver.feedbacks.isEmpty(), "no key, no reveal");
        // Timing runs from this moment, not from the earlier start.
        seq.setKey("v1");
        // Stops one millisecond short and then takes the last one, which pins each step to its
        // exact time. For a verdict that means 999 and 1000, then 1949 and 1950.
        clock.advance(flipMs - 1);
        QVERIFY(!seq.flipped());
        QVERIFY(driver.feedbacks.isEmpty());
        clock.advance(1);
        QVERIFY(seq.flipped());
        QVERIFY(!seq.revealed());
        // Only the first haptic may have been felt by now; the second belongs to the reveal.
        QCOMPARE(driver.feedbacks, felt.mid(0, 1));
        clock.advance(revealMs - flipMs - 1);
        QVERIFY(!seq.revealed());
        clock.advance(1);
        QVERIFY(seq.revealed());
        QCOMPARE(driver.feedbacks, felt);
        // Once finished, the sequence stays quiet however long it remains.
        clock.advance(5000);
        QCOMPARE(driver.feedbacks, felt);
    }

    // A new id plays what is left of the old reveal at once, then starts over.
    void newKeyRestarts()
    {
        TestClock clock;
        Defaults defaults;
        RecordingHapticsDriver driver;
        Haptics haptics(defaults, driver);
        // No kind is set, and the default behaves like a verdict: a medium impact and a flip after
        // 1000 ms.
        UnoRevealSequence seq(clock, haptics);
        seq.setKey("v1");
        seq.setOutcome("error");
        seq.start();
        // Halfway to the first flip, so both steps of the old reveal are still outstanding.
        clock.advance(500);
        // Created only now, so it counts just the steps caused by the change of key.
        QSignalSpy steps(&seq, &UnoRevealSequence::stepChanged);
        // The outstanding haptics are delivered inside this call, without any clock movement, so
        // no result is lost when another follows quickly.
        seq.setKey("v2");
        QCOMPARE(driver.feedbacks, (QList<Feedback>{Feedback::impactMedium, Feedback::notificationError}));
        QVERIFY(!seq.flipped());
        QCOMPARE(steps.count(), 3); // flip, reveal, back to the start
        // The new reveal gets its full 1000 ms; the 500 ms already spent on the old one do not
        // count.
        clock.advance(999);
        QVERIFY(!seq.flipped());
        clock.advance(1);
        QVERIFY(seq.flipped());
        clock.advance(950);
        // Two haptics from the reveal that was cut short and two from the new one.
        QCOMPARE(driver.feedbacks.size(), 4);
        QCOMPARE(driver.feedbacks.last(), Feedback::notificationError);
    }

    void leavingFinishesAtOnce()
    {
        TestClock clock;
        Defaults defaults;
        RecordingHapticsDriver driver;
        Haptics haptics(defaults, driver);
        {
            UnoRevealSequence seq(clock, haptics);
            seq.setKind("duel");
            seq.setKey("d1");
            seq.start();
            // At 1000 ms the duel has flipped, at 900, but is not due to reveal until 1850, so
            // exactly one step is left.
            clock.advance(1000);
            QCOMPARE(driver.feedbacks, QList<Feedback>{Feedback::impactHeavy});
            // Deactivating plays the remaining step immediately. No outcome was set, and the
            // default gives the success haptic.
            seq.setActive(false);
            QVERIFY(seq.revealed());
            QCOMPARE(driver.feedbacks, (QList<Feedback>{Feedback::impactHeavy, Feedback::notificationSuccess}));
            // Becoming active again with the same key must not replay it, so the count stays at
            // two.
            seq.setActive(true); // the same effect does not play twice
            clock.advance(3000);
            QCOMPARE(driver.feedbacks.size(), 2);
        }
        {
            // This sequence is destroyed at the end of the block before any time has passed, so
            // its destructor has to play both steps.
            UnoRevealSequence seq(clock, haptics);
            seq.setKey("v1");
            seq.start();
        }
        // Skips the two haptics from the first block, as both blocks share one driver.
        QCOMPARE(driver.feedbacks.mid(2), (QList<Feedback>{Feedback::impactMedium, Feedback::notificationSuccess}));
        // Time goes on after both sequences are gone; a timer left behind on the clock would add a
        // fifth haptic or touch a destroyed object.
        clock.advance(3000);
        QCOMPARE(driver.feedbacks.size(), 4);
    }

    void revealHapticsFollowTheSetting()
    {
        TestClock clock;
        Defaults defaults;
        // Switches haptics off before the object that reads the setting is created.
        defaults.setValue(QStringLiteral("settings.haptics"), false);
        RecordingHapticsDriver driver;
        Haptics haptics(defaults, driver);
        UnoRevealSequence seq(clock, haptics);
        seq.setKey("v1");
        seq.start();
        clock.advance(2000);
        // The visual steps still run to the end; the setting silences only what is felt.
        QVERIFY(seq.revealed());
        QVERIFY(driver.feedbacks.isEmpty());
    }
};

// Adds the suite to the shared executable, whose exit code is the sum of all suites' failures.
UNO_TEST_SUITE(UnoEffectsTests)
#include "tst_effects.moc"
