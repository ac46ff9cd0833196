/*
 * Converts notification kinds to strings and back, and builds the toast line.
 */
#include "games/AppNotification.h"

namespace velmorra {

QString AppNotification::kindValue(Kind kind)
{
    switch (kind) {
    case Kind::invite: return QStringLiteral("invite");
    case Kind::message: return QStringLiteral("message");
    case Kind::friendRequest: return QStringLiteral("friend_request");
    }
    return {};
}

std::optional<AppNotification::Kind> AppNotification::kindFromValue(const QString &value)
{
    // Compares against kindValue(), so each spelling stands in one place; a new kind must join
    // this list too, or its string gives nullopt.
    for (const auto kind : {Kind::invite, Kind::message, Kind::friendRequest}) {
        if (kindValue(kind) == value)
            return kind;
    }
    return std::nullopt;
}

QString AppNotification::toastText() const
{
    return title + (kind == Kind::message ? QStringLiteral(" · ") : QStringLiteral(" ")) + body;
}

} // namespace velmorra
