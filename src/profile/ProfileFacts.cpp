/*
 * Offers the static functions of ProfileTexts to QML as invokable methods of an object. Nearly all
 * of them pass their arguments straight on, so wording and rules are to be changed there and not
 * here. The object keeps no state, and a binding is evaluated again only when its arguments
 * change.
 */
#include "profile/ProfileFacts.h"

#include "auth/Me.h"
#include "profile/ProfileTexts.h"

namespace velmorra {

QString ProfileFacts::myPseudo() const
{
    return Me::pseudo();
}

int ProfileFacts::level(int xp) const
{
    return ProfileTexts::level(xp);
}

double ProfileFacts::ringFraction(int xp) const
{
    return ProfileTexts::ringFraction(xp);
}

QString ProfileFacts::xpLine(int xp) const
{
    return ProfileTexts::xpLine(xp);
}

QString ProfileFacts::handleLine(const QString &pseudo, int xp) const
{
    return ProfileTexts::handleLine(pseudo, xp);
}

QString ProfileFacts::nameLine(const QString &firstName, const QString &lastName) const
{
    return ProfileTexts::nameLine(firstName, lastName);
}

// QML sees the result as an array of plain objects. The map keys are the property names that
// delegates read, so renaming one here breaks them without a compile error.
QVariantList ProfileFacts::badges(const PlayerProgress &progress) const
{
    QVariantList out;
    for (const auto &b : ProfileTexts::badges(progress))
        out.append(QVariantMap{{QStringLiteral("symbol"), b.symbol},
                               {QStringLiteral("title"), b.title},
                               {QStringLiteral("unlocked"), b.unlocked}});
    return out;
}

QString ProfileFacts::points(int value) const
{
    return ProfileTexts::points(value);
}

QList<int> ProfileFacts::podiumOrder(int count) const
{
    return ProfileTexts::podiumOrder(count);
}

QString ProfileFacts::podiumLabel(int rank, const QString &name, int points) const
{
    return ProfileTexts::podiumLabel(rank, name, points);
}

QString ProfileFacts::rankText(int rank) const
{
    return ProfileTexts::rankText(rank);
}

QString ProfileFacts::xpGain(int xp) const
{
    return ProfileTexts::xpGain(xp);
}

QString ProfileFacts::playersLine(int players, const QDateTime &date, const QDateTime &now) const
{
    return ProfileTexts::playersLine(players, date, now);
}

} // namespace velmorra
