/*
 * Decides whether a clue gives away a secret word or repeats an earlier clue, and whether a guess
 * is close enough to that word. Text first goes through one of two foldings: fold(), which keeps
 * only a-z, 0-9 and single spaces, serves the word count and the guess, while hardFold() also maps
 * look-alike letters but leaves symbols in place for the leak test. clueProblem() runs its tests
 * in a fixed order and returns the first message that applies. The only shared state is two
 * constant tables, built on first use.
 */
#include "intru/IntruText.h"

#include <QHash>
#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace velmorra::IntruText {

namespace {

// Letters and digits mean the ASCII ones here, tested after folding, never
// the platform's letter classes.
bool isAlnum(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9');
}

const QSet<QString> &stopwords()
{
    static const QSet<QString> set{
        QStringLiteral("le"), QStringLiteral("la"),  QStringLiteral("les"), QStringLiteral("l"),
        QStringLiteral("un"), QStringLiteral("une"), QStringLiteral("des"), QStringLiteral("du"),
        QStringLiteral("de"), QStringLiteral("d"),   QStringLiteral("au"),  QStringLiteral("aux"),
        QStringLiteral("et"), QStringLiteral("en"),  QStringLiteral("a"),   QStringLiteral("the"),
        QStringLiteral("of"),
    };
    return set;
}

// Keys are lower-case code points because hardFold() lowers the text before looking them up; a
// value may be two letters, as with ß giving "ss".
const QHash<char32_t, QString> &lookalikes()
{
    static const QHash<char32_t, QString> table{
        {0x0430, QStringLiteral("a")},  {0x0432, QStringLiteral("b")},  {0x0435, QStringLiteral("e")},
        {0x0451, QStringLiteral("e")},  {0x043A, QStringLiteral("k")},  {0x043C, QStringLiteral("m")},
        {0x043D, QStringLiteral("h")},  {0x043E, QStringLiteral("o")},  {0x0440, QStringLiteral("p")},
        {0x0441, QStringLiteral("c")},  {0x0442, QStringLiteral("t")},  {0x0443, QStringLiteral("y")},
        {0x0445, QStringLiteral("x")},  {0x0458, QStringLiteral("j")},  {0x0501, QStringLiteral("d")},
        {0x04CF, QStringLiteral("l")},  {0x0261, QStringLiteral("g")},  {0x0251, QStringLiteral("a")},
        {0x03B1, QStringLiteral("a")},  {0x03B2, QStringLiteral("b")},  {0x03B5, QStringLiteral("e")},
        {0x03B9, QStringLiteral("i")},  {0x03BA, QStringLiteral("k")},  {0x03BD, QStringLiteral("v")},
        {0x03BF, QStringLiteral("o")},  {0x03C1, QStringLiteral("p")},  {0x0456, QStringLiteral("i")},
        {0x0455, QStringLiteral("s")},  {0x03C4, QStringLiteral("t")},  {0x03C5, QStringLiteral("u")},
        {0x03C7, QStringLiteral("x")},  {0x03B7, QStringLiteral("n")},  {0x03BC, QStringLiteral("m")},
        {0x0131, QStringLiteral("i")},  {0x0142, QStringLiteral("l")},  {0x00F8, QStringLiteral("o")},
        {0x0111, QStringLiteral("d")},  {0x00F0, QStringLiteral("d")},  {0x00DF, QStringLiteral("ss")},
        {0x00FE, QStringLiteral("th")}, {0x0457, QStringLiteral("i")},
    };
    return table;
}

QString ligaturesOut(QString s)
{
    return s.replace(QStringLiteral("œ"), QStringLiteral("oe")).replace(QStringLiteral("æ"), QStringLiteral("ae"));
}

// `one` is what "1" and "|" are read as, since either can pass for i or l; clueLeaks() tries both
// readings.
QString leet(const QString &text, QChar one)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'0': out += u'o'; break;
        case u'1': out += one; break;
        case u'3': out += u'e'; break;
        case u'4': out += u'a'; break;
        case u'5': out += u's'; break;
        case u'7': out += u't'; break;
        case u'8': out += u'b'; break;
        case u'@': out += u'a'; break;
        case u'$': out += u's'; break;
        case u'€': out += u'e'; break;
        case u'!': out += u'i'; break;
        case u'|': out += one; break;
        default: out += c;
        }
    }
    return out;
}

QString skeleton(const QString &text)
{
    QString out;
    char32_t previous = 0;
    for (const char32_t c : text.toUcs4()) {
        if (!isAlnum(c))
            continue;
        if (c != previous)
            out += QChar(c);
        // Skipped characters leave `previous` alone, so a separator doesn't break a run of equal
        // letters: "bal-le" and "balle" both give "bale".
        previous = c;
    }
    return out;
}

QStringList tokens(const QString &text)
{
    QStringList out;
    QString run;
    for (const char32_t c : text.toUcs4()) {
        if (isAlnum(c)) {
            run += QChar(c);
        } else if (!run.isEmpty()) {
            out.append(run);
            run.clear();
        }
    }
    if (!run.isEmpty())
        out.append(run);
    return out;
}

QString lettersAndDigits(const QString &text)
{
    QString out;
    for (const char32_t c : text.toUcs4()) {
        if (isAlnum(c))
            out += QChar(c);
    }
    return out;
}

QString reversed(const QString &s)
{
    QString out = s;
    std::reverse(out.begin(), out.end());
    return out;
}

bool endsInPluralMark(const QString &s)
{
    // Shorter words keep their ending, so "bus" stays whole while "choux" becomes "chou".
    return s.size() >= 4 && (s.endsWith(u's') || s.endsWith(u'x'));
}

QString withoutPluralMark(const QString &s)
{
    return endsInPluralMark(s) ? s.chopped(1) : s;
}

// Every string reaching the distance functions is made of a-z and 0-9 only,
// so code units are characters here.
int distance(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return int(b.size());
    // One row of the Levenshtein table is enough: after round i, row[j] holds the edits between
    // the first i characters of a and the first j of b. `diagonal` saves the value from the row
    // above before it is overwritten, as the substitution step still needs it.
    std::vector<int> row(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + cost});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// True for exactly one inserted, dropped or changed character, or one swap of neighbours, which
// distance() counts as 2. Equal strings give false, so callers test equality themselves.
bool oneSlip(const QString &a, const QString &b)
{
    if (a == b)
        return false;
    if (distance(a, b) == 1)
        return true;
    if (a.size() != b.size() || a.isEmpty())
        return false;
    // The first difference must be the start of the swap: "piscine" and "picsine" differ at index
    // 2, the pairs "sc" and "cs" mirror each other, and the rest "ine" is equal.
    qsizetype i = 0;
    while (i < a.size() && a[i] == b[i])
        ++i;
    if (i + 1 >= a.size())
        return false;
    if (a[i] != b[i + 1] || a[i + 1] != b[i])
        return false;
    return a.mid(i + 2) == b.mid(i + 2);
}

struct Form {
    QString skeleton;
    QString text;
};

// Both arguments are hard-folded already.
bool sayWord(const QString &clue, const QString &word)
{
    const QString wk = skeleton(word);
    const QString ck = skeleton(clue);
    if (wk.isEmpty() || ck.isEmpty())
        return false;
    // Containment in the whole clue counts only from four characters, so short words don't match
    // by chance inside longer ones: "chat" is found in "chaton", but a three-letter word has to
    // match a token run below.
    if (wk.size() >= 4 && ck.contains(wk))
        return true;
    if (wk.size() > 4 && reversed(ck).contains(wk))
        return true;
    // A truncated word leaks too when at most one skeleton character is missing: "piscin" has 6 of
    // the 7 in "piscine" and is caught, while "pisci" has 5 and is not.
    if (ck.size() >= 5 && ck.size() >= wk.size() - 1 && wk.contains(ck))
        return true;

    QList<Form> forms{{wk, lettersAndDigits(word)}};
    const QStringList wordTokens = tokens(word);
    for (const QString &t : wordTokens) {
        // Short tokens and stopwords of a multi-word answer are no giveaway by themselves; a
        // single-token word is kept whatever it is, so "Thé", folded to "the", is still protected.
        if (wordTokens.size() != 1 && (t.size() < 3 || stopwords().contains(t)))
            continue;
        forms.append({skeleton(t), t});
        const QString stem = withoutPluralMark(t);
        forms.append({skeleton(stem), stem});
    }

    const QStringList ct = tokens(clue);
    // Tries every run of consecutive clue tokens glued together, so a word spaced out as "t h e"
    // is rebuilt and compared whole.
    for (qsizetype i = 0; i < ct.size(); ++i) {
        QString v;
        for (qsizetype j = i; j < ct.size(); ++j) {
            v += ct[j];
            QStringList variants{v};
            if (endsInPluralMark(v))
                variants.append(v.chopped(1));
            for (const QString &x : variants) {
                const QString xk = skeleton(x);
                for (const Form &form : forms) {
                    const QString &fk = form.skeleton;
                    const QString &f = form.text;
                    if (fk.isEmpty() || xk.isEmpty())
                        continue;
                    if (xk == fk)
                        return true;
                    // The slip is tried on skeletons and on plain text, because collapsing doubled
                    // letters can change how far apart two spellings are. At five letters, below,
                    // only one changed letter counts: the swap that oneSlip() accepts has distance
                    // 2.
                    if (f.size() >= 6 && (oneSlip(xk, fk) || oneSlip(x, f)))
                        return true;
                    // Two swapped letters say the word only from six letters on.
                    if (f.size() == 5 && x.size() == 5 && oneSlip(x, f) && distance(x, f) <= 1)
                        return true;
                    if (xk.size() >= 5 && xk.size() >= fk.size() - 1 && fk.contains(xk))
                        return true;
                    if (fk.size() >= 5 && reversed(xk) == fk)
                        return true;
                }
            }
        }
    }
    return false;
}

QString joinedWords(const QString &text, bool dropStopwords)
{
    QString out;
    for (const QString &w : words(text)) {
        if (!dropStopwords || !stopwords().contains(w))
            out += w;
    }
    return out;
}

} // namespace

bool isStopword(const QString &word)
{
    return stopwords().contains(word);
}

int characterCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString fold(const QString &text)
{
    const QString decomposed = ligaturesOut(text.toLower()).normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const char32_t c : decomposed.toUcs4()) {
        // Accents split off by the decomposition are dropped outright; turned into spaces like
        // other characters they would cut the word: "Été" must give "ete", not "e t e".
        if (QChar::category(c) == QChar::Mark_NonSpacing)
            continue;
        out += isAlnum(c) ? QChar(c) : QChar(u' ');
    }
    return out.split(u' ', Qt::SkipEmptyParts).join(u' ');
}

QStringList words(const QString &text)
{
    QStringList out = fold(text).split(u' ', Qt::SkipEmptyParts);
    for (QString &w : out)
        w = withoutPluralMark(w);
    return out;
}

QString hardFold(const QString &text)
{
    const QString lowered = text.normalized(QString::NormalizationForm_KD).toLower();
    QString mapped;
    mapped.reserve(lowered.size());
    for (const char32_t c : lowered.toUcs4()) {
        const auto hit = lookalikes().constFind(c);
        if (hit != lookalikes().constEnd())
            mapped += *hit;
        else
            mapped += QString::fromUcs4(&c, 1);
    }
    mapped = ligaturesOut(mapped);
    QString out;
    out.reserve(mapped.size());
    for (const char32_t c : mapped.toUcs4()) {
        // Only combining accents go; punctuation and symbols stay, because leet() and tokens()
        // still need them.
        if (c < 0x0300 || c > 0x036F)
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

bool clueLeaks(const QString &clue, const QString &word)
{
    const QString c = hardFold(clue);
    const QString w = hardFold(word);
    // The unchanged reading is needed because the word itself is never passed through leet(): a 1
    // or 7 in it matches only if the clue's digits are left as they are.
    return sayWord(c, w) || sayWord(leet(c, u'i'), w) || sayWord(leet(c, u'l'), w);
}

std::optional<QString> clueProblem(const QString &clue, const std::optional<QString> &word,
                                   const QStringList &said)
{
    const QString t = clue.trimmed();
    // fold() doesn't map look-alikes, so a clue of punctuation alone or of Cyrillic letters alone
    // counts as empty.
    if (fold(t).isEmpty())
        return QStringLiteral("Écris un indice.");
    if (characterCount(t) >= 25)
        return QStringLiteral("Un indice tient en 24 caractères.");
    const QStringList counted = words(t);
    const auto wordCount = std::count_if(counted.cbegin(), counted.cend(),
                                         [](const QString &w) { return !stopwords().contains(w); });
    if (wordCount >= 4)
        return QStringLiteral("Trois mots maximum.");
    if (word && clueLeaks(t, *word))
        return QStringLiteral("Tu ne peux pas dire ton mot, même autrement !");
    const QString mine = skeleton(hardFold(t));
    for (const QString &s : said) {
        if (skeleton(hardFold(s)) == mine)
            return QStringLiteral("Cet indice a déjà été donné.");
    }
    return std::nullopt;
}

bool isRightGuess(const QString &guess, const QString &word)
{
    // A word that is itself a stopword ("Thé" folds to "the") leaves an empty
    // core on both sides; the plain folded words still have to count.
    const QString plain = joinedWords(guess, false);
    if (!plain.isEmpty() && plain == joinedWords(word, false))
        return true;
    const QString g = joinedWords(guess, true);
    const QString w = joinedWords(word, true);
    if (g.isEmpty())
        return false;
    if (g == w)
        return true;
    // One edit is forgiven from six characters and two from nine, counted on the core without
    // stopwords or spaces: "pisine" passes for "piscine", while the swap in "picsine" costs 2 and
    // fails at seven.
    const int d = distance(g, w);
    return (w.size() >= 6 && d < 2) || (w.size() > 8 && d < 3);
}

} // namespace velmorra::IntruText
