/*
 * Gives QML its friends texts by passing each call on to FriendTexts or a helper, with no state
 * kept here. The handle and the invitation read the pseudo on each call, and sharing goes through
 * the current FriendsContext.
 */
#include "friends/FriendsFacts.h"

#include "auth/Me.h"
#include "friends/FriendTexts.h"
#include "friends/FriendsContext.h"
#include "friends/ShareService.h"
#include "games/GamesStore.h"
#include "games/RelativeTime.h"

#include <QFontMetricsF>

namespace velmorra {

QString FriendsFacts::handle() const
{
    return FriendTexts::handle(Me::pseudo());
}

QString FriendsFacts::shareText() const
{
    return FriendTexts::shareText(Me::pseudo());
}

// With no current context or share service nothing is shared. A notice that comes back is dropped
// when no store is given.
void FriendsFacts::share(GamesStore *store) const
{
    auto *context = FriendsContext::current();
    if (!context || !context->share)
        return;
    const auto notice = context->share->share(shareText());
    if (notice && store)
        store->showToast(*notice);
}

QString FriendsFacts::statusText(const QVariant &status, const QDateTime &now) const
{
    return FriendTexts::status(status.value<FriendStatus>(), now).text;
}

QString FriendsFacts::statusTone(const QVariant &status) const
{
    // The tone does not depend on the time.
    return FriendTexts::status(status.value<FriendStatus>(), QDateTime()).tone;
}

QString FriendsFacts::mutualFriends(int mutual) const
{
    return FriendTexts::mutualFriends(mutual);
}

QString FriendsFacts::inCommon(int mutual) const
{
    return FriendTexts::inCommon(mutual);
}

QString FriendsFacts::feedSentence(const QString &name, const QString &text) const
{
    return QStringLiteral("<b>") + name.toHtmlEscaped() + QStringLiteral("</b> ") + text.toHtmlEscaped();
}

// Eliding comes before escaping: a "&" escaped first would be measured as the five characters of
// "&amp;" and could be cut in their middle. The name is measured in bold, as it is drawn, and as
// one run even if it holds spaces.
QString FriendsFacts::feedSentence(const QString &name, const QString &text, const QFont &font, qreal width) const
{
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    const QFontMetricsF metrics(font);
    QStringList words = text.split(QLatin1Char(' '));
    for (QString &word : words)
        word = metrics.elidedText(word, Qt::ElideRight, width);
    return feedSentence(QFontMetricsF(bold).elidedText(name, Qt::ElideRight, width), words.join(QLatin1Char(' ')));
}

QString FriendsFacts::ago(const QDateTime &date, const QDateTime &now) const
{
    return relativeTime(date, now);
}

} // namespace velmorra
