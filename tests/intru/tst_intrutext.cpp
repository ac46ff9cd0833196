/*
 * Pins down how Intru judges typed text: whether a clue may be sent, whether it gives the word
 * away, whether a guess is right, and the foldings used to compare spellings. Each table pairs an
 * input with one expected answer, and many rows sit on either side of a limit. Several rows break
 * two rules at once to fix which message wins. Loosening one tolerance can therefore turn rows red
 * in more than one table.
 */
#include "TestRegistry.h"

#include "intru/IntruText.h"

#include <QtTest>

using namespace velmorra;

namespace {
// The messages are compared as exact text, so a change of wording in the checked code has to be
// repeated here.
const QString empty = QStringLiteral("Écris un indice.");
const QString tooLong = QStringLiteral("Un indice tient en 24 caractères.");
const QString tooMany = QStringLiteral("Trois mots maximum.");
const QString leak = QStringLiteral("Tu ne peux pas dire ton mot, même autrement !");
const QString repeat = QStringLiteral("Cet indice a déjà été donné.");
} // namespace

class IntruTextTests : public QObject {
    Q_OBJECT
private slots:
    void clueProblem_data()
    {
        QTest::addColumn<QString>("clue");
        QTest::addColumn<QString>("word"); // empty: a player without a word
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QString>("expected"); // empty: the clue may be sent

        const QStringList none;
        QTest::newRow("blanks") << "   \n\t " << "bateau" << none << empty;
        // A clue counts as empty when nothing is left after folding, not just when it is blank;
        // the next row does the same with letters that have no Latin look-alike.
        QTest::newRow("punctuation only") << " ?!… -- " << "bateau" << none << empty;
        QTest::newRow("unfoldable script") << "жжж" << "bateau" << none << empty;
        QTest::newRow("24 characters") << QString(24, u'z') << "bateau" << none << QString();
        QTest::newRow("25 characters") << QString(25, u'z') << "bateau" << none << tooLong;
        // Length is counted in characters as the reader sees them. Each e plus combining accent is
        // two code units, so this clue has 48 units but 24 characters and passes.
        QTest::newRow("24 accented graphemes") << QString("e\u0301").repeated(24) << "bateau" << none << QString();
        QTest::newRow("25 accented graphemes") << QString("e\u0301").repeated(25) << "bateau" << none << tooLong;
        // One thumb with its skin tone takes four UTF-16 units but counts once: 12 emoji and "ok"
        // make 14 characters, although the string holds 50 units.
        QTest::newRow("emoji count once") << QString("👍🏽").repeated(12) + "ok" << "bateau" << none << QString();
        QTest::newRow("trimmed before the limit") << "  " + QString(24, u'z') + "\n" << "bateau" << none << QString();
        // Five words are typed, but le, et and la are stopwords, which leaves chat and souris,
        // within the limit of three.
        QTest::newRow("stopwords do not count") << "le chat et la souris" << "bateau" << none << QString();
        QTest::newRow("four words") << "grand chat noir blanc" << "bateau" << none << tooMany;
        // The hyphens split this into single letters, which is over three words. It would also
        // leak, as the "separators" row of clueLeaks shows, so the row fixes the order of the two
        // checks.
        QTest::newRow("count comes before leak") << "b-a-t-e-a-u" << "bateau" << none << tooMany;
        // This clue is 25 characters long, one over the limit, and also has too many words; the
        // length message has to win.
        QTest::newRow("length comes before count") << "un deux trois quatre cinq" << "x" << none << tooLong;
        QTest::newRow("leak") << "BATEAU" << "bateau" << none << leak;
        QTest::newRow("leak before repeat") << "bateau" << "bateau" << QStringList{"bateau"} << leak;
        // A player without a word has nothing to leak, so that check is skipped, while the next
        // row shows that the repeat check still applies.
        QTest::newRow("no word skips leak") << "bateau" << QString() << none << QString();
        QTest::newRow("no word still repeats") << "bateau" << QString() << QStringList{"Bâteau"} << repeat;
        QTest::newRow("repeat by case") << "CHAT!" << "bateau" << QStringList{"souris", "Chat"} << repeat;
        QTest::newRow("repeat by doubled letters") << "chaat" << "bateau" << QStringList{"Chat"} << repeat;
        // Unlike b-a-t-e-a-u, this clue gets past the word limit and reaches the repeat check,
        // where the dots no longer hide "chat".
        QTest::newRow("repeat by separators") << "c.h.a.t" << "bateau" << QStringList{"chat"} << repeat;
        QTest::newRow("fresh clue") << "voile" << "bateau" << QStringList{"mer", "port"} << QString();
    }
    void clueProblem()
    {
        QFETCH(QString, clue);
        QFETCH(QString, word);
        QFETCH(QStringList, said);
        QFETCH(QString, expected);
        // The table cannot hold a missing word directly, so an empty cell is turned into nullopt
        // here. On the way back, no problem becomes an empty string to match the expected column.
        const auto problem = IntruText::clueProblem(clue, word.isEmpty() ? std::nullopt : std::optional(word), said);
        QCOMPARE(problem.value_or(QString()), expected);
    }

    void clueLeaks_data()
    {
        QTest::addColumn<QString>("clue");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("leaks");

        QTest::newRow("capitals") << "BATEAU" << "bateau" << true;
        QTest::newRow("accent") << "bâteau" << "bateau" << true;
        QTest::newRow("digit as letter") << "b4teau" << "bateau" << true;
        QTest::newRow("separators") << "b-a-t-e-a-u" << "bateau" << true;
        QTest::newRow("doubled letter") << "baateau" << "bateau" << true;
        QTest::newRow("backwards") << "uaetab" << "bateau" << true;
        QTest::newRow("split across words") << "bat eau" << "bateau" << true;
        QTest::newRow("plural") << "bateaux" << "bateau" << true;
        // At six letters a swap of two neighbours still leaks, while the five-letter "palge" below
        // does not.
        QTest::newRow("one swap, six letters") << "bateua" << "bateau" << true;
        QTest::newRow("one wrong letter") << "bateay" << "bateau" << true;
        QTest::newRow("cyrillic a and e") << QString("b\u0430t\u0435\u0430u") << "bateau" << true;
        QTest::newRow("greek look-alikes") << QString("\u03B2\u03B1\u03C4eau") << "bateau" << true;
        QTest::newRow("fullwidth letters") << QString("\uFF42\uFF41\uFF54\uFF45\uFF41\uFF55") << "bateau" << true;
        QTest::newRow("symbols as letters") << "b@t€au" << "bateau" << true;
        // The digit 1 has two readings, i here and l in the next row, so settling on a single
        // replacement would miss one of them.
        QTest::newRow("one as i") << "p1scine" << "piscine" << true;
        QTest::newRow("one as l") << "1ampe" << "lampe" << true;
        QTest::newRow("pipe as l") << "|ampe" << "lampe" << true;
        // With the blank removed the clue reads "grosego", which contains "rose". Dropping plural
        // marks first would give "gro" and "ego", and the match would be lost, so the whole clue
        // has to be searched as well as its words.
        QTest::newRow("skeleton of the whole clue") << "gros ego" << "Rose" << true;
        QTest::newRow("ligature") << "coeur" << "Cœur" << true;
        QTest::newRow("five letters, one wrong") << "plagr" << "plage" << true;
        QTest::newRow("five letters, plural") << "plages" << "plage" << true;
        // Short words get less tolerance: for "plage" a wrong last letter still leaks, but a swap
        // or a missing letter does not.
        QTest::newRow("five letters, swap") << "palge" << "plage" << false;
        QTest::newRow("five letters, one missing") << "plag" << "plage" << false;
        QTest::newRow("token of a two-word word") << "glace" << "Crème glacée" << true;
        // Stopwords are normally ignored, but "Thé" folds to the stopword "the" and is the whole
        // word, so dropping it would leave nothing to protect. In "Pomme de terre" other tokens
        // remain, and "de" can be ignored.
        QTest::newRow("a lone stopword word is kept") << "THE" << "Thé" << true;
        QTest::newRow("stopword token ignored") << "de" << "Pomme de terre" << false;
        QTest::newRow("unrelated") << "voile" << "bateau" << false;
        // Four letters are enough to be found inside a longer clue. Three are not: "thermos"
        // starts with "the", and matching that would refuse harmless clues.
        QTest::newRow("four letters inside a longer clue") << "chatte" << "Chat" << true;
        QTest::newRow("three letters inside a clue") << "thermos" << "Thé" << false;
    }
    void clueLeaks()
    {
        QFETCH(QString, clue);
        QFETCH(QString, word);
        QFETCH(bool, leaks);
        QCOMPARE(IntruText::clueLeaks(clue, word), leaks);
    }

    void isRightGuess_data()
    {
        QTest::addColumn<QString>("guess");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("right");

        QTest::newRow("article and plural") << "Les Bateaux" << "bateau" << true;
        // The tolerance grows with the length of the word: none for the five letters of "plage",
        // one error for "bateau", two for "Ordinateur" and "Trampoline".
        QTest::newRow("six letters, one missing") << "bateu" << "bateau" << true;
        QTest::newRow("six letters, two wrong") << "batoiu" << "bateau" << false;
        QTest::newRow("five letters, one missing") << "plag" << "plage" << false;
        QTest::newRow("five letters, exact") << "PLAGE!" << "Plage" << true;
        // Compared letter by letter, the swapped e and u are two errors, which is accepted. The
        // next row also has o in place of i, which makes three and fails.
        QTest::newRow("nine letters, two wrong") << "ordinatuer" << "Ordinateur" << true;
        QTest::newRow("nine letters, three wrong") << "ordonatuer" << "Ordinateur" << false;
        QTest::newRow("eight letters, two wrong") << "trmpolin" << "Trampoline" << true;
        QTest::newRow("accents and ligature") << "oeuf" << "Œuf" << true;
        QTest::newRow("empty") << "" << "bateau" << false;
        QTest::newRow("article only") << "le" << "bateau" << false;
        QTest::newRow("word that is a stopword") << "Thé" << "Thé" << true;
        QTest::newRow("stopword word, folded") << "the" << "Thé" << true;
        QTest::newRow("stopword word, wrong") << "Café" << "Thé" << false;
        // Both sides are stopwords here. Dropping them on both sides would leave two empty texts
        // that look equal, so an empty remainder must not count as a match.
        QTest::newRow("stopword guess for another word") << "le" << "Thé" << false;
    }
    void isRightGuess()
    {
        QFETCH(QString, guess);
        QFETCH(QString, word);
        QFETCH(bool, right);
        QCOMPARE(IntruText::isRightGuess(guess, word), right);
    }

    void folding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::addColumn<QString>("hard");

        QTest::newRow("accents") << "Ça Éclôt" << "ca eclot" << "ca eclot";
        QTest::newRow("ligatures") << "Œuvre Æther" << "oeuvre aether" << "oeuvre aether";
        // fold turns punctuation into blanks, merges runs of them and trims the ends; hardFold
        // leaves the punctuation in place and changes only the letters.
        QTest::newRow("punctuation") << "l'été, 2024!" << "l ete 2024" << "l'ete, 2024!";
        // fold has no spelling for the sharp s and leaves a gap, whereas hardFold writes it as
        // "ss".
        QTest::newRow("sharp s") << "Straße" << "stra e" << "strasse";
        QTest::newRow("cyrillic") << QString("\u0441\u0430") << "" << "ca";
        // Every look-alike, as lower case and as the capital that lower-cases to it.
        const char32_t keys[] = {0x0430, 0x0432, 0x0435, 0x0451, 0x043A, 0x043C, 0x043D, 0x043E, 0x0440, 0x0441,
                                 0x0442, 0x0443, 0x0445, 0x0458, 0x0501, 0x04CF, 0x0261, 0x0251, 0x03B1, 0x03B2,
                                 0x03B5, 0x03B9, 0x03BA, 0x03BD, 0x03BF, 0x03C1, 0x0456, 0x0455, 0x03C4, 0x03C5,
                                 0x03C7, 0x03B7, 0x03BC, 0x0131, 0x0142, 0x00F8, 0x0111, 0x00F0, 0x00DF, 0x00FE,
                                 0x0457};
        QTest::newRow("look-alikes") << QString::fromUcs4(keys, std::size(keys)) << ""
                                     << "abeekmhopctyxjdlgaabeikvopistuxnmilodd" "ss" "th" "i";
        QTest::newRow("capital look-alikes") << QString("\u0410\u0412\u0415\u041D\u0420\u0421\u03A1\u00D8") << ""
                                             << "abehpcpo";
    }
    void folding()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QFETCH(QString, hard);
        QCOMPARE(IntruText::fold(text), folded);
        QCOMPARE(IntruText::hardFold(text), hard);
    }

    void wordsDropPluralMarks()
    {
        // A final s or x goes from words of four letters or more, so "prix" becomes "pri", while
        // "les", "des" and "bus" keep theirs. Stopwords are still in the list at this stage.
        QCOMPARE(IntruText::words("Les gros chats, deux prix et des bus"),
                 QStringList({"les", "gro", "chat", "deu", "pri", "et", "des", "bus"}));
    }
};

INTRU_REGISTER_TEST(IntruTextTests)
#include "tst_intrutext.moc"
