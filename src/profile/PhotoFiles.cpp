#include "profile/PhotoFiles.h"

#include <QImageReader>

namespace velmorra {

QStringList PhotoFiles::nameFilters()
{
    // The suffixes a camera or a phone gives its photos; icons, drawings and
    // other images the readers also know are not photos to pick.
    static const char *const photoSuffixes[] = {"jpg", "jpeg", "png", "webp", "heic", "heif",
                                                "tif", "tiff", "bmp", "gif"};
    const auto readable = QImageReader::supportedImageFormats();
    QStringList filters;
    for (const char *suffix : photoSuffixes) {
        if (readable.contains(suffix))
            filters << QStringLiteral("*.") + QLatin1String(suffix);
    }
    return filters;
}

} // namespace velmorra
