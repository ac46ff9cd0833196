#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QString>
#include <QUrl>

namespace velmorra {

// A GIF of the back end's search, carried by GIF chat messages and kept in
// the recent GIFs; identified by `id`.
struct GifMedia {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QUrl url MEMBER url CONSTANT)
    Q_PROPERTY(QUrl preview MEMBER preview CONSTANT)
    Q_PROPERTY(double width MEMBER width CONSTANT)
    Q_PROPERTY(double height MEMBER height CONSTANT)
    Q_PROPERTY(QString title MEMBER title)
public:
    QString id;
    QUrl url;
    QUrl preview;
    double width = 0;
    double height = 0;
    QString title;

    // All six keys written and required; a URL that does not parse fails.
    // fromJson throws DecodeError.
    QJsonObject toJson() const;
    static GifMedia fromJson(const QJsonValue &value);

    friend bool operator==(const GifMedia &, const GifMedia &) = default;
};

size_t qHash(const GifMedia &gif, size_t seed = 0);

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::GifMedia)
