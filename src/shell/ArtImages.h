#pragma once

#include <QObject>
#include <QUrl>
#include <QtQuick/private/qquickpixmapcache_p.h>

class QQmlEngine;

namespace velmorra {

// Serves the app's own artwork: "image://art/<name>" is the resource
// /velmorra/images/<name>.svg, read as Qt Quick reads a picture file (the
// same size for a source size and fill mode, an opaque picture kept without
// alpha). A picture read by file URL makes Qt Quick list every image format
// first, which loads every image format plugin with its libraries (TIFF,
// WebP, MNG...); through here only the SVG reader is loaded.
class ArtImageProvider final : public QQuickImageProviderWithOptions {
public:
    static inline const QString id = QStringLiteral("art");

    ArtImageProvider();

    QImage requestImage(const QString &name, QSize *size, const QSize &requestedSize,
                        const QQuickImageProviderOptions &options) override;
};

// QML's `Art`: `Art.url(name)` is the artwork's URL. Made once per engine,
// it first gives that engine the provider, whose pictures a rebuilt scene
// graph decodes again (RedecodedPictures.h).
class ArtUrls : public QObject {
    Q_OBJECT
public:
    explicit ArtUrls(QQmlEngine &engine);

    Q_INVOKABLE QUrl url(const QString &name) const;
};

} // namespace velmorra
