/*
 * Ties one pseudo to the store's count of discs: each change of store or name releases the old
 * pair, then holds the new one, and the destructor releases the last. The store's signals are
 * passed on as photoChanged, upon which url() is read again.
 */
#include "net/AvatarSource.h"

#include "net/AvatarImageProvider.h"
#include "net/AvatarStore.h"

namespace velmorra {

AvatarSource::AvatarSource(QObject *parent) : QObject(parent)
{
}

AvatarSource::~AvatarSource()
{
    release();
}

QObject *AvatarSource::store() const
{
    return m_store.data();
}

void AvatarSource::setStore(QObject *store)
{
    auto *avatars = qobject_cast<AvatarStore *>(store);
    if (m_store == avatars)
        return;
    // Must run while m_store is still the old store, whose count would otherwise never come down.
    release();
    disconnect(m_changed);
    disconnect(m_cleared);
    m_store = avatars;
    if (avatars) {
        // The signal carries a lower-cased key, hence the comparison with m_key and not m_name.
        m_changed = connect(avatars, &AvatarStore::photoChanged, this, [this](const QString &key) {
            if (key == m_key)
                emit photoChanged();
        });
        m_cleared = connect(avatars, &AvatarStore::photosCleared, this, &AvatarSource::photoChanged);
    }
    hold();
    emit storeChanged();
    emit photoChanged();
}

void AvatarSource::setName(const QString &name)
{
    if (m_name == name)
        return;
    release();
    m_name = name;
    m_key = name.toLower();
    hold();
    emit nameChanged();
    emit photoChanged();
}

void AvatarSource::hold()
{
    if (m_store && !m_name.isEmpty())
        m_store->hold(m_name);
}

void AvatarSource::release()
{
    if (m_store && !m_name.isEmpty())
        m_store->release(m_name);
}

QUrl AvatarSource::url() const
{
    if (!hasPhoto())
        return {};
    // The revision makes the URL differ after a change, so the picture is requested anew.
    return QUrl(QStringLiteral("image://%1/%2/%3")
                    .arg(AvatarImageProvider::id)
                    .arg(m_store->revisionOf(m_name))
                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(m_name))));
}

bool AvatarSource::hasPhoto() const
{
    return m_store && !m_name.isEmpty() && m_store->hasImage(m_name);
}

} // namespace velmorra
