#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QUrl>

namespace velmorra {

class AvatarStore;

// One pseudo's photo as a disc shows it: the image source of
// `AvatarImageProvider`, which changes only when that pseudo's photo does,
// so an arrival redraws the discs of that person and no others, and which is
// empty while there is no photo. For as long as it shows a pseudo it holds
// that photo in the store; taking it up is what asks for it.
class AvatarSource : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QUrl url READ url NOTIFY photoChanged)
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY photoChanged)

public:
    explicit AvatarSource(QObject *parent = nullptr);
    ~AvatarSource() override;

    QObject *store() const;
    void setStore(QObject *store);
    QString name() const { return m_name; }
    void setName(const QString &name);

    // Empty without a store, a name or a photo.
    QUrl url() const;
    bool hasPhoto() const;

signals:
    void storeChanged();
    void nameChanged();
    void photoChanged();

private:
    void hold();
    void release();

    QPointer<AvatarStore> m_store;
    QString m_name;
    QString m_key;
    QMetaObject::Connection m_changed;
    QMetaObject::Connection m_cleared;
};

} // namespace velmorra
