/*
 * Derives an avatar's letter, tint and shown name from the player's name, without keeping any
 * state.
 */
#include "shell/Initials.h"

#include "auth/Me.h"

#include <QTextBoundaryFinder>

namespace velmorra {

QString Initials::initialOf(const QString &name)
{
    if (name.isEmpty())
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    // Without a boundary this is -1, and the whole name is used.
    const auto end = finder.toNextBoundary();
    return name.left(end > 0 ? end : name.size()).toUpper();
}

int Initials::tintIndexOf(const QString &name)
{
    // "AB" gives 65 + 66 = 131, so tint 1.
    quint64 sum = 0;
    for (const char32_t scalar : name.toUcs4())
        sum += scalar;
    return int(sum % 5);
}

QString Initials::displayNameOf(const QString &name)
{
    return name == QLatin1String("Toi") ? Me::pseudo() : name;
}

} // namespace velmorra
