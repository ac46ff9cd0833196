#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace velmorra::server {

// The GIFs of one local folder, found by the server's own listing: only
// ".gif" files directly in it, never through a link, never by a name a
// client sent. Each is known by an id derived from its file name and titled
// by that name.
class GifFolder {
public:
    struct Entry {
        QString id;
        QString fileName;
        QString title; // the name without ".gif", "_" and "-" read as spaces
        int width = 0;
        int height = 0;
    };

    static constexpr int MaxFiles = 1000;
    static constexpr qint64 MaxFileBytes = 8 * 1024 * 1024;

    explicit GifFolder(QString path);

    // Readable GIFs, by title; the folder is read again on each call.
    QList<Entry> entries() const;
    std::optional<Entry> find(const QString &id) const;
    std::optional<QByteArray> bytes(const QString &id) const;

private:
    QString m_path;
};

} // namespace velmorra::server
