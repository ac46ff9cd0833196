/*
 * Keeps pictures in memory by key for the whole process and hands them to Qt Quick through image
 * providers that share the one store. A mutex guards the map and the revision, since image
 * requests can come from other threads.
 */
#include "shell/CoverPictures.h"

#include <QMutexLocker>

namespace velmorra {

namespace {

class Provider : public QQuickImageProvider {
public:
    Provider()
        : QQuickImageProvider(QQuickImageProvider::Image)
    {
    }

    QImage requestImage(const QString &id, QSize *size, const QSize &) override
    {
        const QImage image = CoverPictures::instance().picture(id);
        if (size)
            *size = image.size();
        return image;
    }
};

} // namespace

CoverPictures &CoverPictures::instance()
{
    static CoverPictures pictures;
    return pictures;
}

bool CoverPictures::has(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    return m_pictures.contains(key);
}

void CoverPictures::keep(const QString &key, const QImage &image)
{
    if (key.isEmpty() || image.isNull())
        return;
    {
        QMutexLocker lock(&m_mutex);
        // The first picture kept for a key stays; a later one neither replaces it nor raises the
        // revision.
        if (m_pictures.contains(key))
            return;
        m_pictures.insert(key, image);
        ++m_revision;
    }
    // Signalled after the lock is released, so a directly connected slot can call the readers,
    // which take the same mutex.
    emit revisionChanged();
}

QImage CoverPictures::picture(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    return m_pictures.value(key);
}

int CoverPictures::revision() const
{
    QMutexLocker lock(&m_mutex);
    return m_revision;
}

QQuickImageProvider *CoverPictures::newProvider()
{
    // Each call makes a new one because a QML engine takes ownership of the provider it is given.
    return new Provider;
}

} // namespace velmorra
