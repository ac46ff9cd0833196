/*
 * Lists the GIFs of a folder and serves their bytes by id. Lookup and reading both go through the
 * full listing, so an id is only ever compared with those of listed files and never becomes part
 * of a path. Nothing is cached: a file added or removed shows at the next call, at the price of
 * reading the folder and the headers each time.
 */
#include "chat/GifFolder.h"

#include <QCollator>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace velmorra::server {

namespace {

// The logical screen size of a GIF's header; none when it is not a GIF.
std::optional<std::pair<int, int>> gifSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto head = file.read(10);
    if (head.size() < 10 || (!head.startsWith("GIF87a") && !head.startsWith("GIF89a")))
        return std::nullopt;
    const auto byte = [&](int i) { return int(quint8(head.at(i))); };
    // Sizes are stored low byte first: bytes 0x40 0x01 read as 64 + 256 = 320.
    const int width = byte(6) | byte(7) << 8;
    const int height = byte(8) | byte(9) << 8;
    if (width == 0 || height == 0)
        return std::nullopt;
    return std::pair(width, height);
}

// The first 16 hex digits, 64 bits, of the name's hash. The same name keeps its id even when its
// content changes; a renamed file gets a new one.
QString idOf(const QString &fileName)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(fileName.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

// Cuts the four characters of ".gif", which the listing's filter guarantees; "happy_cat-2.gif"
// becomes "happy cat 2".
QString titleOf(const QString &fileName)
{
    auto title = fileName.chopped(4);
    title.replace(u'_', u' ').replace(u'-', u' ');
    return title.simplified();
}

} // namespace

GifFolder::GifFolder(QString path) : m_path(std::move(path))
{
}

QList<GifFolder::Entry> GifFolder::entries() const
{
    const QDir dir(m_path);
    const auto files = dir.entryInfoList({QStringLiteral("*.gif"), QStringLiteral("*.GIF")},
                                         QDir::Files | QDir::NoSymLinks | QDir::Readable, QDir::Name);
    QList<Entry> out;
    for (const auto &info : files) {
        // Files skipped below do not count towards the limit. Beyond it, the order by file name
        // decides which ones are left out, as titles are sorted later.
        if (out.size() == MaxFiles)
            break;
        if (info.size() > MaxFileBytes || info.isSymLink())
            continue;
        const auto size = gifSize(info.filePath());
        if (!size)
            continue;
        out.append({idOf(info.fileName()), info.fileName(), titleOf(info.fileName()), size->first, size->second});
    }
    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so equal titles such as those of "a_b.gif" and "a-b.gif" stay in file name order.
    std::stable_sort(out.begin(), out.end(),
                     [&](const Entry &a, const Entry &b) { return collator.compare(a.title, b.title) < 0; });
    return out;
}

std::optional<GifFolder::Entry> GifFolder::find(const QString &id) const
{
    const auto all = entries();
    const auto it = std::find_if(all.cbegin(), all.cend(), [&](const Entry &e) { return e.id == id; });
    return it == all.cend() ? std::nullopt : std::optional(*it);
}

std::optional<QByteArray> GifFolder::bytes(const QString &id) const
{
    const auto entry = find(id);
    if (!entry)
        return std::nullopt;
    QFile file(QDir(m_path).filePath(entry->fileName));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The cap holds here as well, since the file may have grown after the listing measured it.
    return file.read(MaxFileBytes);
}

} // namespace velmorra::server
