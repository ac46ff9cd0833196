#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QUrl>

namespace velmorra {

class AvatarStore;

// One pseudo's photo as a disc asks for it: the image source of
// `AvatarImageProvider`, which changes only when that pseudo's photo does,
// so an arrival redraws the discs of that person and no others. Each disc
// that starts showing a pseudo asks the store, which is what starts its
// download or revalidation once due; the drawn disc itself may come from
// the image cache of the QML engine.
class AvatarSource : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QUrl url READ url NOTIFY photoChanged)
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY photoChanged)

public:
    explicit AvatarSource(QObject *parent = nullptr);

    QObject *store() const;
    void setStore(QObject *store);
    QString name() const { return m_name; }
    void setName(const QString &name);

    // Empty without a store or a name.
    QUrl url() const;
    bool hasPhoto() const;

signals:
    void storeChanged();
    void nameChanged();
    void photoChanged();

private:
    void ask();

    QPointer<AvatarStore> m_store;
    QString m_name;
    QString m_key;
    QMetaObject::Connection m_changed;
    QMetaObject::Connection m_cleared;
};

} // namespace velmorra
