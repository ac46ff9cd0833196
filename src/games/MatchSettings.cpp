/*
 * Converts match settings to and from JSON and builds the quiz part of a label. toJson and
 * fromJson have to agree on the same six keys, so a key added to one must be added to the other.
 */
#include "games/MatchSettings.h"

#include "wire/Decoding.h"
#include "games/QuizCatalog.h"

#include <QJsonArray>

namespace velmorra {

QString MatchSettings::quizSummary() const
{
    QStringList parts;
    // Theme "sport" with difficulty "hard" gives " · Sport · Difficile"; with "mixed" only " ·
    // Sport" remains.
    if (theme != QLatin1String("all"))
        parts << QuizTheme::named(theme).title;
    if (difficulty != QLatin1String("mixed"))
        parts << QuizDifficulty::named(difficulty).title;
    // Without this, settings left at "all" and "mixed" would yield a lone separator.
    if (parts.isEmpty())
        return {};
    return QStringLiteral(" · ") + parts.join(QStringLiteral(" · "));
}

QJsonObject MatchSettings::toJson() const
{
    return {
        {QStringLiteral("rounds"), rounds},
        {QStringLiteral("seconds"), seconds},
        {QStringLiteral("theme"), theme},
        {QStringLiteral("difficulty"), difficulty},
        {QStringLiteral("rules"), QJsonArray::fromStringList(rules)},
        {QStringLiteral("mode"), mode},
    };
}

MatchSettings MatchSettings::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    MatchSettings s;
    s.rounds = decoding::integer(r, QStringLiteral("rounds"));
    s.seconds = decoding::integer(r, QStringLiteral("seconds"));
    s.theme = r.string(QStringLiteral("theme"));
    s.difficulty = r.string(QStringLiteral("difficulty"));
    s.rules = r.stringList(QStringLiteral("rules"));
    s.mode = r.string(QStringLiteral("mode"));
    return s;
}

} // namespace velmorra
