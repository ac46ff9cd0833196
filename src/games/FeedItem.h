#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

namespace velmorra {

// One entry of the friends' activity feed; identified by `id`.
struct FeedItem {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QDateTime date MEMBER date CONSTANT)
    Q_PROPERTY(int baseCount MEMBER baseCount)
public:
    QString id;
    QString name;
    QString text;
    QString symbol;
    QDateTime date;
    // Reactions of other users; the screen adds one while the user's own
    // reaction stands.
    int baseCount = 0;

    friend bool operator==(const FeedItem &, const FeedItem &) = default;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::FeedItem)
