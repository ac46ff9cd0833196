/*
 * Writes a desktop entry that names this executable as the handler of a URL scheme, then asks
 * xdg-mime to make that entry the default.
 */
#include "CallbackScheme.h"

#include "core/AtomicWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
// Exec= quoting of the desktop entry format.
QString quotedForExec(QString path)
{
    // The backslash goes first; later it would double those just put before the other characters.
    for (const auto *special : {"\\", "\"", "`", "$"})
        path.replace(QLatin1String(special), QLatin1String("\\") + QLatin1String(special));
    return QLatin1Char('"') + path + QLatin1Char('"');
}
} // namespace

bool registerCallbackScheme(const QString &scheme)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9]*$"));
    if (!plain.match(scheme).hasMatch())
        return false;
    const auto directory = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    const auto entryName = QStringLiteral("velmorra-callback.desktop");
    QDir().mkpath(directory);
    // Both places are filled in one arg() call; %u is no place for arg() and stays for the desktop
    // to fill with the URL.
    const auto entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=VELMORRA\nNoDisplay=true\n"
                                      "Exec=%1 %u\nMimeType=x-scheme-handler/%2;\n")
                           .arg(quotedForExec(QCoreApplication::applicationFilePath()), scheme);
    if (!velmorra::writeAtomically(directory + QLatin1Char('/') + entryName, entry.toUtf8()))
        return false;
    // True means only that xdg-mime was started; its own result is not awaited.
    return QProcess::startDetached(QStringLiteral("xdg-mime"),
                                   {QStringLiteral("default"), entryName, QStringLiteral("x-scheme-handler/") + scheme});
}
