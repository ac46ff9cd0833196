/*
 * Holds the setup form while it is edited and works out the names and role mix shown from it. Row
 * edits all pass through `setNames`, which tells QML about the names and, when the table's size
 * changes, about the preview. Typed rows stay raw in `m_names`; blanks and duplicates are settled
 * only when `resolve` is asked. Nothing is stored until `start`, which saves and then emits
 * `started`.
 */
#include "intru/IntruPartySetupModel.h"

#include "auth/Me.h"
#include "core/Haptics.h"
#include "games/IntruCatalog.h"
#include "intru/IntruMix.h"
#include "intru/IntruPartyContext.h"
#include "intru/IntruText.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QTextBoundaryFinder>

namespace velmorra {

namespace {

// With nothing saved, the form opens on four rows with the pseudo in the first, or a blank there
// if the pseudo is "Toi".
QStringList loadedNames(const Defaults &defaults, const QString &pseudo)
{
    QStringList names = IntruPartySettings::loadNames(defaults).value_or(QStringList{
        pseudo == QLatin1String("Toi") ? QString() : pseudo, QString(), QString(), QString()});
    // Saved names need not fit the form: 2 rows are filled up to 3, 15 are cut to 12, and each
    // name is capped like a typed one.
    while (names.size() < IntruPartySetupModel::minRows)
        names.append(QString());
    names = names.mid(0, IntruPartySetupModel::maxRows);
    for (auto &name : names)
        name = IntruPartySetupModel::capped(name);
    return names;
}

// Only spaces and tabs are removed, unlike `QString::trimmed`, which strips other white space too.
// Text made only of blanks comes out empty, which `resolve` relies on to spot an unnamed row.
QString trimmedOfBlanks(const QString &text)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

QString counted(int count, const char *one, const char *many)
{
    return count == 1 ? QString::fromUtf8(one) : QString::number(count) + QString::fromUtf8(many);
}

} // namespace

IntruPartySetupModel::IntruPartySetupModel(QObject *parent)
    : IntruPartySetupModel(*IntruPartyContext::current()->defaults, *IntruPartyContext::current()->haptics,
                           Me::pseudo(), parent)
{
}

IntruPartySetupModel::IntruPartySetupModel(Defaults &defaults, Haptics &haptics, const QString &pseudo, QObject *parent)
    : QObject(parent), m_defaults(defaults), m_haptics(haptics), m_names(loadedNames(defaults, pseudo)),
      m_settings(IntruPartySettings::load(defaults))
{
}

// Names are compared in lower case but keep their own spelling. "Ana", "ana", "Ana 2" become
// "Ana", "ana 2", "Ana 2 2": the third is new as a name, but its text was already given to the
// second.
QStringList IntruPartySetupModel::resolve(const QStringList &names)
{
    QStringList resolved;
    QHash<QString, int> counts;
    QSet<QString> taken;
    for (int i = 0; i < names.size(); ++i) {
        QString name = trimmedOfBlanks(names[i]);
        // The number is the row's position, not a count of blanks: a blank third row is "Joueur
        // 3".
        if (name.isEmpty())
            name = QStringLiteral("Joueur ") + QString::number(i + 1);
        const QString key = name.toLower();
        // A reference, so numbers skipped in the loop below are remembered for the next row with
        // this name.
        int &count = counts[key];
        QString result = ++count == 1 ? name : name + u' ' + QString::number(count);
        while (taken.contains(result.toLower()))
            result = name + u' ' + QString::number(++count);
        taken.insert(result.toLower());
        resolved.append(result);
    }
    return resolved;
}

QString IntruPartySetupModel::preview(const QString &mode, int rows)
{
    if (mode == QLatin1String("chaos"))
        return QStringLiteral("Nombre d'imposteurs secret");
    // A default-built generator has a fixed seed, so the preview is repeatable and takes no draws
    // from the party's own generator.
    QRandomGenerator unused;
    const IntruMix mix = IntruMix::of(IntruMode::named(mode).id, rows, unused);
    QStringList parts;
    if (mix.intrus >= 1)
        parts.append(counted(mix.intrus, "1 imposteur", " imposteurs"));
    if (mix.fantome >= 1)
        parts.append(counted(mix.fantome, "1 fantôme", " fantômes"));
    return parts.join(QStringLiteral(" + ")) + QStringLiteral(" parmi ") + QString::number(rows);
}

QString IntruPartySetupModel::capped(const QString &text)
{
    if (IntruText::characterCount(text) <= maxCharacters)
        return text;
    // Cutting at grapheme boundaries keeps an accented letter or an emoji made of several code
    // units whole. `position()` counts code units, which is what `left` expects.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int characters = 0;
    while (finder.toNextBoundary() != -1) {
        if (++characters == maxCharacters)
            return text.left(finder.position());
    }
    return text;
}

void IntruPartySetupModel::setNames(QStringList names)
{
    // Compared before the move below, which replaces the old rows. Renaming a row can't alter the
    // role mix, so only a new row count refreshes the preview.
    const bool rowsChanged = names.size() != m_names.size();
    m_names = std::move(names);
    emit namesChanged();
    if (rowsChanged)
        emit previewChanged();
}

void IntruPartySetupModel::setFocused(int row)
{
    // A row outside the list means no focus, so callers may pass any number.
    const int focused = row >= 0 && row < m_names.size() ? row : -1;
    if (focused == m_focused)
        return;
    m_focused = focused;
    emit focusedChanged();
}

void IntruPartySetupModel::setMode(const QString &mode)
{
    if (mode == m_settings.mode)
        return;
    m_settings.mode = mode;
    emit settingsChanged();
    emit previewChanged();
}

void IntruPartySetupModel::setTheme(const QString &theme)
{
    if (theme == m_settings.theme)
        return;
    m_settings.theme = theme;
    emit settingsChanged();
}

void IntruPartySetupModel::setRules(const QStringList &rules)
{
    if (rules == m_settings.rules)
        return;
    m_settings.rules = rules;
    emit settingsChanged();
}

void IntruPartySetupModel::setRounds(int rounds)
{
    if (rounds == m_settings.rounds)
        return;
    m_settings.rounds = rounds;
    emit settingsChanged();
}

void IntruPartySetupModel::setName(int row, const QString &text)
{
    if (row < 0 || row >= m_names.size())
        return;
    QStringList names = m_names;
    names[row] = capped(text);
    setNames(std::move(names));
}

void IntruPartySetupModel::add()
{
    if (!canAdd())
        return;
    m_haptics.selection();
    // The row has to exist before it is focused, or `setFocused` would turn its index into -1.
    setNames(m_names + QStringList{QString()});
    setFocused(int(m_names.size()) - 1);
}

void IntruPartySetupModel::remove(int row)
{
    if (!canRemove() || row < 0 || row >= m_names.size())
        return;
    m_haptics.selection();
    QStringList names = m_names;
    names.removeAt(row);
    setNames(std::move(names));
    // The focus stays where it was, unless its row is gone.
    if (m_focused >= m_names.size())
        setFocused(-1);
}

void IntruPartySetupModel::submitRow(int row)
{
    setFocused(row + 1 < m_names.size() ? row + 1 : -1);
}

void IntruPartySetupModel::pickDebate(int seconds)
{
    // The tick plays even when the value is already chosen; only the signal is held back.
    m_haptics.selection();
    if (seconds == m_settings.debate)
        return;
    m_settings.debate = seconds;
    emit settingsChanged();
}

void IntruPartySetupModel::start()
{
    setFocused(-1);
    // Raw rows are saved, so a row left blank comes back blank instead of as "Joueur 3". Both
    // saves are done before `started` reaches its listeners.
    IntruPartySettings::saveNames(m_defaults, m_names);
    m_settings.save(m_defaults);
    emit started();
}

} // namespace velmorra
