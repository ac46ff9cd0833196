/*
 * Holds one name for the whole process in a function-local static, built as "Toi" on first use.
 */
#include "auth/Me.h"

namespace velmorra {

namespace {
QString &current()
{
    static QString pseudo = QStringLiteral("Toi");
    return pseudo;
}
} // namespace

QString Me::pseudo()
{
    return current();
}

void Me::setPseudo(const QString &pseudo)
{
    current() = pseudo;
}

} // namespace velmorra
