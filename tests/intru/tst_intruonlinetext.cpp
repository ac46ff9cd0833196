/*
 * Checks the French wording, ring colours, text sizes and end-of-round looks that the online
 * screens take from the IntruOnlineText functions. Those functions get plain values or a Seat and
 * return a value, so a test needs no running match. Table rows carry the input and the expected
 * result, and a short slot compares the two. Where several conditions can hold at once, the rows
 * set them together to fix which one wins.
 */
#include "TestRegistry.h"

#include "games/IntruCatalog.h"
#include "intru/IntruOnlineText.h"

#include <QtTest>

using namespace velmorra;
using namespace velmorra::IntruOnlineText;

// A type needs a meta-type declaration to travel through a QTest column and QFETCH. The macro
// specialises a Qt template, so it has to stay at global scope, ahead of the class that uses the
// types.
Q_DECLARE_METATYPE(IntruOnlineText::Seat)
Q_DECLARE_METATYPE(velmorra::IntruTeam)

namespace {

// Takes the colour by value, so the shared constants below keep their full opacity.
QColor faded(QColor color, double opacity)
{
    color.setAlphaF(opacity);
    return color;
}

const QColor red(255, 77, 109);
const QColor accent(255, 122, 89);

} // namespace

class IntruOnlineTextTests : public QObject {
    Q_OBJECT
private slots:
    // The rows fix the order of precedence: my target, candidate, speaker, out with a known role,
    // me, then no ring. Each contested row also turns on a lower condition, so swapping two checks
    // in ringColor makes a row fail.
    void ringColor_data()
    {
        QTest::addColumn<Seat>("seat");
        QTest::addColumn<QColor>("expected");

        Seat plain{false, QStringLiteral("Léa")};
        QTest::newRow("nothing applies") << plain << QColor(Qt::transparent);
        auto target = plain;
        target.isMyTarget = target.isCandidate = target.isSpeaker = true;
        QTest::newRow("target before candidate") << target << red;
        auto candidate = plain;
        candidate.isCandidate = candidate.isSpeaker = true;
        QTest::newRow("candidate before speaker") << candidate << faded(red, 0.6);
        auto speaker = plain;
        speaker.isSpeaker = speaker.isMe = true;
        QTest::newRow("speaker before me") << speaker << faded(accent, 0.35);
        // Copied from speaker, so isMe is still set: this seat meets three conditions at once, and
        // the speaker colour must win over both others.
        auto speakerOut = speaker;
        speakerOut.alive = false;
        speakerOut.role = IntruRole::civil;
        QTest::newRow("speaker before revealed out") << speakerOut << faded(accent, 0.35);
        auto outKnown = plain;
        outKnown.alive = false;
        outKnown.role = IntruRole::fantome;
        outKnown.isMe = true;
        // The colour is the fantome tint at half opacity, so a revealed seat's ring depends on its
        // role.
        QTest::newRow("revealed out before me") << outKnown << faded(QColor(154, 139, 255), 0.5);
        auto aliveKnown = plain;
        aliveKnown.role = IntruRole::intrus;
        QTest::newRow("a living seat's role draws no ring") << aliveKnown << QColor(Qt::transparent);
        auto outHidden = plain;
        outHidden.alive = false;
        QTest::newRow("out with its role hidden") << outHidden << QColor(Qt::transparent);
        // Without a known role the elimination draws nothing, and the check falls through to isMe.
        auto meOutHidden = outHidden;
        meOutHidden.isMe = true;
        QTest::newRow("me out with my role hidden") << meOutHidden << faded(accent, 0.55);
        auto me = plain;
        me.isMe = true;
        QTest::newRow("me") << me << faded(accent, 0.55);
    }
    void ringColor()
    {
        QFETCH(Seat, seat);
        QFETCH(QColor, expected);
        // The namespace must be spelled out: inside this slot, plain ringColor would find the slot
        // itself and hide the function under test. The same goes for seatSpoken below.
        const auto ring = IntruOnlineText::ringColor(seat);
        // rgb() leaves alpha out, so opacity is compared separately. The margin absorbs rounding:
        // 0.55 kept in 8 bits is 140/255, about 0.549, which still passes, while 0.5 against 0.55
        // does not.
        QCOMPARE(ring.rgb(), expected.rgb());
        QVERIFY(qAbs(ring.alphaF() - expected.alphaF()) < 0.01);
    }

    void seatSpoken_data()
    {
        QTest::addColumn<Seat>("seat");
        QTest::addColumn<QString>("expected");

        // Positional initialisation: isMe, name, alive, role. Reordering the fields of Seat would
        // silently change what the two booleans mean here.
        Seat me{true, QStringLiteral("Sam"), false, IntruRole::intrus};
        me.votes = 2;
        // The name gives way to "Toi", then come the elimination, the role and the votes. The
        // intrus role is read out as "Imposteur".
        QTest::newRow("me out as the impostor") << me << "Toi, éliminé, Imposteur, 2 votes";
        Seat hidden{false, QStringLiteral("Léa"), false};
        QTest::newRow("out, role hidden") << hidden << "Léa, éliminé";
        Seat talking{false, QStringLiteral("Léa")};
        talking.hasClue = true;
        talking.clueText = QStringLiteral("piano");
        talking.votes = 1;
        talking.isSpeaker = true;
        // The clue comes before the votes and speaking comes last; a single vote drops the plural
        // s. Seats with no votes, as in the other rows, say nothing about them.
        QTest::newRow("clue, one vote, speaking") << talking << "Léa, indice : piano, 1 vote, en train de parler";
        Seat passed{false, QStringLiteral("Léa")};
        // hasClue is true for a pass as well, so cluePass has to be tested before a clue is
        // announced.
        passed.hasClue = passed.cluePass = true;
        QTest::newRow("a pass says no clue") << passed << "Léa";
        Seat ghost{false, QStringLiteral("Bo"), false, IntruRole::fantome};
        QTest::newRow("ghost") << ghost << "Bo, éliminé, Fantôme";
    }
    void seatSpoken()
    {
        QFETCH(Seat, seat);
        QFETCH(QString, expected);
        QCOMPARE(IntruOnlineText::seatSpoken(seat), expected);
    }

    // The functions are called while the table is being built, so one slot can cover many of them
    // and the row name tells which one failed. They can be called unqualified because no slot
    // shares their names.
    void texts_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");

        QTest::newRow("no vote") << voteCount(0) << "0 voix";
        QTest::newRow("one vote") << voteCount(1) << "1 voix";
        QTest::newRow("four votes") << voteCount(4) << "4 voix";
        QTest::newRow("I am out") << eliminationHeadline(true, "Sam") << "Tu es éliminé·e";
        QTest::newRow("another is out") << eliminationHeadline(false, "Léa") << "Léa est éliminé·e";
        QTest::newRow("my last chance") << guessTitle(true, "Sam") << "Ta dernière chance";
        QTest::newRow("their last chance") << guessTitle(false, "Léa") << "La dernière chance de Léa";
        QTest::newRow("I write") << guessWaiting(true, "Sam") << "Écris le mot des civils en bas de l'écran.";
        QTest::newRow("they search") << guessWaiting(false, "Léa") << "Léa cherche le mot des civils…";
        QTest::newRow("a guess") << guessShown("piano") << "« piano »";
        QTest::newRow("an empty guess") << guessShown("") << "…";
        QTest::newRow("right") << guessVerdict(true) << "JUSTE ! LA MANCHE EST VOLÉE";
        QTest::newRow("wrong") << guessVerdict(false) << "RATÉ";
        QTest::newRow("won") << outcome(true) << "Ton camp remporte la manche !";
        QTest::newRow("lost") << outcome(false) << "Ton camp perd cette manche.";
        QTest::newRow("a gain") << gainLabel(150) << "+150";
        QTest::newRow("gain 1") << gainLabel(1) << "+1";
        QTest::newRow("no gain") << gainLabel(0) << "0";
        // Zero and losses both collapse to a bare "0"; the plus sign appears from 1 upwards.
        QTest::newRow("a loss shows 0") << gainLabel(-5) << "0";
        QTest::newRow("known theme") << themeCaption("all") << "Thème : Tous";
        // Unlike the summary line, which turns an unknown theme into Tous, the caption keeps the
        // received text.
        QTest::newRow("unknown theme as sent") << themeCaption("Zorglub") << "Thème : Zorglub";
        QTest::newRow("spoken clue") << spokenWords("piano", false) << "« piano »";
        // The pass flag outranks the text: "piano" is supplied but must not show, here or on the
        // chip.
        QTest::newRow("spoken pass") << spokenWords("piano", true) << "Pas d'indice…";
        QTest::newRow("cycle") << cycleLabel(3) << "T3";
        QTest::newRow("chip pass") << chipText("piano", true) << "passe";
        QTest::newRow("chip clue") << chipText("piano", false) << "piano";
        QTest::newRow("no score, one round") << scoreLine(0, 1) << "0 points en 1 manche";
        // Only "manche" varies, taking its s from 2 rounds; "points" stays the same for a score of
        // 1.
        QTest::newRow("no rounds") << scoreLine(1, 0) << "1 points en 0 manche";
        QTest::newRow("two rounds") << scoreLine(450, 2) << "450 points en 2 manches";
        QTest::newRow("xp") << xpPill(0) << "+0 XP";
        QTest::newRow("name of mine") << displayName(true, "Sam") << "Toi";
        QTest::newRow("name of theirs") << displayName(false, "Léa") << "Léa";
    }
    void texts()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void themeCaptionUsesTheCatalogueTitle()
    {
        const auto theme = IntruTheme::all().value(1);
        // If id and title were equal, a caption that merely echoed the id would pass too, so the
        // entry must be able to tell the two apart.
        QVERIFY(theme.id != theme.title);
        QCOMPARE(themeCaption(theme.id), QStringLiteral("Thème : ") + theme.title);
    }

    // The size drops from 27 to 20 between 14 and 15 letters. The accented row holds 28 QChars but
    // 14 visible letters, so counting with size() would wrongly give 20.
    void spokenSize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::newRow("14 letters") << "abcdefghijklmn" << 27;
        QTest::newRow("15 letters") << "abcdefghijklmno" << 20;
        // Each "é" written with a combining accent counts once.
        QTest::newRow("14 with combining accents") << QString("e\u0301").repeated(14) << 27;
        QTest::newRow("empty") << "" << 27;
    }
    void spokenSize()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        QCOMPARE(spokenPointSize(text), size);
    }

    void winners_data()
    {
        QTest::addColumn<IntruTeam>("team");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QColor>("tint");
        QTest::newRow("civils") << IntruTeam::civils << "person.3.fill" << "Les Civils gagnent" << QColor(95, 208, 184);
        QTest::newRow("impostors") << IntruTeam::intrus << "theatermasks.fill" << "Les Imposteurs gagnent" << red;
        QTest::newRow("ghost") << IntruTeam::fantome << "eye.slash.fill" << "Le Fantôme gagne" << QColor(154, 139, 255);
    }
    void winners()
    {
        QFETCH(IntruTeam, team);
        QFETCH(QString, symbol);
        QFETCH(QString, title);
        QFETCH(QColor, tint);
        const auto look = winner(team);
        QCOMPARE(look.symbol, symbol);
        QCOMPARE(look.title, title);
        // QColor equality includes alpha, so the winner's tint must be fully opaque.
        QCOMPARE(look.tint, tint);
    }

    // The rows amount to: known, and either out or round over. The last row shows that neither of
    // those reveals a role that is not known.
    void notebookRole_data()
    {
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("alive");
        QTest::addColumn<bool>("roundOver");
        QTest::addColumn<bool>("shows");
        QTest::newRow("living, known, mid-round") << true << true << false << false;
        QTest::newRow("out and known") << true << false << false << true;
        QTest::newRow("round over") << true << true << true << true;
        QTest::newRow("out but hidden") << false << false << true << false;
    }
    void notebookRole()
    {
        QFETCH(bool, known);
        QFETCH(bool, alive);
        QFETCH(bool, roundOver);
        QFETCH(bool, shows);
        QCOMPARE(notebookShowsRole(known, alive, roundOver), shows);
    }

    void ranks_data()
    {
        QTest::addColumn<int>("myRank");
        QTest::addColumn<bool>("ranked");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("gold");
        QTest::addColumn<bool>("confetti");
        QTest::newRow("first") << 1 << true << "Victoire !" << true << true;
        QTest::newRow("second") << 2 << true << "2e place" << false << false;
        QTest::newRow("third") << 3 << true << "3e place" << false << false;
        QTest::newRow("fourth") << 4 << true << "Bien joué" << false << false;
        // Rank 1 alone does not earn the victory look: with ranked false, the title is the one
        // fourth place gets, without gold or confetti.
        QTest::newRow("missing from the standings") << 1 << false << "Bien joué" << false << false;
    }
    void ranks()
    {
        QFETCH(int, myRank);
        QFETCH(bool, ranked);
        QFETCH(QString, title);
        QFETCH(bool, gold);
        QFETCH(bool, confetti);
        const auto look = rank(myRank, ranked);
        QCOMPARE(look.title, title);
        QCOMPARE(look.gold, gold);
        // The symbol has no column because it follows gold: a crown with it, the masks otherwise.
        QCOMPARE(look.symbol, gold ? QStringLiteral("crown.fill") : QStringLiteral("theatermasks.fill"));
        QCOMPARE(look.confetti, confetti);
    }
};

INTRU_REGISTER_TEST(IntruOnlineTextTests)
#include "tst_intruonlinetext.moc"
