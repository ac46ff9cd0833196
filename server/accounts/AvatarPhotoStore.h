#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace velmorra::server {

class Database;

// One JPEG photo per user, with the strong entity tag it is served under.
class AvatarPhotoStore {
public:
    explicit AvatarPhotoStore(Database &db);

    struct Photo {
        QByteArray jpeg;
        QString etag; // without quotes
    };
    std::optional<Photo> find(qint64 userId) const;
    void put(qint64 userId, const QByteArray &jpeg);
    bool remove(qint64 userId); // whether there was one

private:
    Database &m_db;
};

} // namespace velmorra::server
