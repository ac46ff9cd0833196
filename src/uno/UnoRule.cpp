/*
 * Holds the catalogue of special rules and reads and edits a match's rule list, which is plain
 * strings: an id alone switches a rule on, and "id#n" sets how often it may be used. UnoRule edits
 * a list in place; UnoRules wraps it for QML, taking a list by value and returning the changed
 * copy. limit(), setLimit() and toggle() share the '#' form and must change together.
 */
#include "uno/UnoRule.h"

#include "uno/UnoCard.h"

#include <QVariant>

namespace velmorra {

const QList<UnoRule> &UnoRule::all()
{
    static const QList<UnoRule> rules{
        {QStringLiteral("bluff"), QStringLiteral("Le Bluff"),
         QStringLiteral("Piocher, c'est dire « je n'ai rien à jouer »."),
         QStringLiteral("Après une pioche, n'importe quel adversaire peut t'accuser pendant quelques secondes. "
                        "Menteur démasqué : +4 cartes. Accusation à tort : +4 pour l'accusateur."),
         QStringLiteral("theatermasks.fill")},
        {QStringLiteral("heist"), QStringLiteral("Le Braquage"), QStringLiteral("Une fois par partie, échange ta main."),
         QStringLiteral("À ton tour, choisis un adversaire. S'il accepte (5 s), vous échangez vos mains. "
                        "S'il refuse, vous piochez 2 cartes chacun. Ton tour est dépensé."),
         QStringLiteral("arrow.left.arrow.right")},
        {QStringLiteral("breath"), QStringLiteral("Dernier souffle"),
         QStringLiteral("Défie un joueur qui n'a plus qu'une carte."),
         QStringLiteral("À ton tour, lance un duel avec une de tes cartes chiffrées : le plus fort gagne. "
                        "Si sa dernière carte l'emporte, il gagne la manche. Sinon, il pioche 3 cartes et ta carte "
                        "est défaussée."),
         QStringLiteral("bolt.heart.fill")},
    };
    return rules;
}

// Kept out of all(), so lookups that walk the catalogue do not find "stack".
const UnoRule &UnoRule::stack()
{
    static const UnoRule rule{
        QStringLiteral("stack"), QStringLiteral("Cumul +2 / +4"),
        QStringLiteral("Réponds à un +2 ou un +4 par un autre."),
        QStringLiteral("Quand on te joue un +2 ou un +4, tu peux en jouer un à ton tour : la pioche s'additionne et "
                       "passe au suivant. Sans carte à cumuler, tu pioches le tout."),
        QStringLiteral("square.stack.3d.up.fill")};
    return rule;
}

qint64 UnoRule::limit(const QString &id, const QStringList &rules)
{
    const QString prefix = id + u'#';
    for (const auto &entry : rules) {
        if (!entry.startsWith(prefix))
            continue;
        // "heist#3" gives 3, and a negative number gives 0, unlimited. The first entry with the
        // prefix decides: if its number cannot be read, the default below applies.
        if (const auto n = unoParseInteger(entry.mid(prefix.size())))
            return qMax<qint64>(*n, 0);
        break;
    }
    // Without a readable entry a heist is allowed once and other ids have no limit.
    return id == u"heist" ? 1 : 0;
}

void UnoRule::setLimit(qint64 limit, const QString &id, QStringList &rules)
{
    const QString prefix = id + u'#';
    // Older limits go first, because limit() stops at the first match and would keep reading the
    // old one.
    rules.removeIf([&](const QString &entry) { return entry.startsWith(prefix); });
    rules.append(prefix + QString::number(limit));
}

void UnoRule::toggle(const QString &id, QStringList &rules)
{
    if (!rules.contains(id)) {
        rules.append(id);
        return;
    }
    const QString prefix = id + u'#';
    // The limit goes with the rule, so switching it on again starts from the default.
    rules.removeIf([&](const QString &entry) { return entry == id || entry.startsWith(prefix); });
}

int UnoRule::activeCount(const QStringList &rules)
{
    int count = 0;
    // Matches the bare ids, so "heist#2" adds nothing; a repeated id counts twice.
    for (const auto &entry : rules)
        count += entry == u"bluff" || entry == u"heist" || entry == u"breath";
    return count;
}

QString UnoRule::headerText(const QStringList &rules)
{
    const int count = activeCount(rules);
    if (count == 0)
        return QStringLiteral("Règles classiques");
    return QString::number(count) + QStringLiteral(" active") + (count > 1 ? QStringLiteral("s") : QString());
}

QString UnoRule::limitText(qint64 limit)
{
    if (limit == 0)
        return QStringLiteral("Illimité");
    return QString::number(limit) + QStringLiteral(" fois");
}

QString UnoRule::summaryNote(const QString &id, const QStringList &rules)
{
    // These two show their limit, such as "1 fois / joueur" for a heist with no entry; other ids
    // show their tagline, or nothing when not in the catalogue.
    if (id == u"heist" || id == u"breath")
        return limitText(limit(id, rules)) + QStringLiteral(" / joueur");
    for (const auto &rule : all()) {
        if (rule.id == id)
            return rule.tagline;
    }
    return {};
}

QVariantList UnoRules::catalogue() const
{
    QVariantList out;
    for (const auto &rule : UnoRule::all())
        out.append(QVariant::fromValue(rule));
    return out;
}

QVariant UnoRules::stackRule() const
{
    return QVariant::fromValue(UnoRule::stack());
}

QStringList UnoRules::toggled(const QString &id, QStringList rules) const
{
    // `rules` is a copy, so the caller has to store the returned list.
    UnoRule::toggle(id, rules);
    return rules;
}

QStringList UnoRules::withLimit(int limit, const QString &id, QStringList rules) const
{
    // -1 is stored as 0, which means unlimited.
    UnoRule::setLimit(qMax(limit, 0), id, rules);
    return rules;
}

} // namespace velmorra
