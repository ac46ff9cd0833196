#include "profile/PhotoFiles.h"

#include <QImageReader>

namespace velmorra {

QStringList PhotoFiles::nameFilters()
{
    // A format's name is the file suffix its reader is chosen by.
    QStringList filters;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        filters << QStringLiteral("*.") + QString::fromLatin1(format);
    return filters;
}

} // namespace velmorra
