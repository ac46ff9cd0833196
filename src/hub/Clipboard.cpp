/*
 * Writes text to Qt's application clipboard, doing nothing when Qt returns none.
 */
#include "hub/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace velmorra {

void SystemClipboard::setText(const QString &text)
{
    if (auto *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

} // namespace velmorra
