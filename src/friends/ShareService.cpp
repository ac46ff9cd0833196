/*
 * Shares a text by placing it on the application's clipboard, then returns one constant French
 * notice for the user.
 */
#include "friends/ShareService.h"

#include <QClipboard>
#include <QGuiApplication>

namespace velmorra {

const QString ClipboardShare::copiedText = QStringLiteral("Texte copié : colle-le où tu veux pour le partager.");

std::optional<QString> ClipboardShare::share(const QString &text)
{
    if (auto *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    return copiedText;
}

} // namespace velmorra
