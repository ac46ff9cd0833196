/*
 * Supplies word pairs and draws one at random, avoiding recently drawn ids. pairs() loads the list
 * once from the embedded resource or falls back to builtIn(), and the draw() that takes Defaults
 * wraps the other one, loading the recent ids before it and storing them after.
 */
#include "intru/IntruWords.h"

#include "core/Defaults.h"
#include "core/JsonReader.h"

#include <QFile>
#include <QRandomGenerator>

namespace velmorra::IntruWords {

const QList<IntruPair> &builtIn()
{
    static const QList<IntruPair> list{
        {QStringLiteral("fallback-1"), QStringLiteral("cuisine"), QStringLiteral("Café"), QStringLiteral("Thé")},
        {QStringLiteral("fallback-2"), QStringLiteral("animaux"), QStringLiteral("Chat"), QStringLiteral("Chien")},
        {QStringLiteral("fallback-3"), QStringLiteral("lieux"), QStringLiteral("Plage"), QStringLiteral("Piscine")},
    };
    return list;
}

std::optional<QList<IntruPair>> decode(const QByteArray &json)
{
    const auto root = parseJson(json);
    if (!root)
        return std::nullopt;
    try {
        const auto list = JsonReader(*root).list(QStringLiteral("pairs"), [](const QJsonValue &value) {
            const JsonReader pair(value);
            return IntruPair{pair.string(QStringLiteral("id")), pair.string(QStringLiteral("theme")),
                             pair.string(QStringLiteral("a")), pair.string(QStringLiteral("b"))};
        });
        // An empty list counts as a failure, so pairs() falls back and never hands draw() a list
        // without a first pair.
        if (list.isEmpty())
            return std::nullopt;
        return list;
    } catch (const DecodeError &) {
        return std::nullopt;
    }
}

const QList<IntruPair> &pairs()
{
    static const QList<IntruPair> list = [] {
        QFile file(QStringLiteral(":/resources/IntruWords.json"));
        if (!file.open(QIODevice::ReadOnly))
            return builtIn();
        return decode(file.readAll()).value_or(builtIn());
    }();
    return list;
}

IntruDraw draw(const QString &theme, QStringList &recent, QRandomGenerator &random, const QList<IntruPair> &list)
{
    QList<IntruPair> pool;
    for (const IntruPair &pair : list) {
        if (theme == QLatin1String("all") || pair.theme == theme)
            pool.append(pair);
    }

    QList<IntruPair> candidates;
    for (const IntruPair &pair : pool) {
        if (!recent.contains(pair.id))
            candidates.append(pair);
    }
    // When each pair of the theme was drawn recently, repeats are allowed again.
    if (candidates.isEmpty())
        candidates = pool;

    // A theme with no pairs takes the first pair of the list, whatever its theme, so `list` must
    // not be empty.
    const IntruPair picked = candidates.isEmpty() ? list.first() : candidates.at(random.bounded(int(candidates.size())));

    recent.append(picked.id);
    // Ids are appended at the end, so cutting from the front forgets the oldest.
    if (recent.size() > recentLimit)
        recent = recent.mid(recent.size() - recentLimit);

    // A coin toss decides which word goes first, so a pair's order in the list gives nothing away.
    if (random.bounded(2) == 0)
        return {picked.a, picked.b, picked.theme};
    return {picked.b, picked.a, picked.theme};
}

IntruDraw draw(const QString &theme, Defaults &defaults, QRandomGenerator &random, const QList<IntruPair> &list)
{
    QStringList recent = defaults.stringList(recentKey).value_or(QStringList());
    const IntruDraw out = draw(theme, recent, random, list);
    defaults.setStringList(recentKey, recent);
    return out;
}

} // namespace velmorra::IntruWords
