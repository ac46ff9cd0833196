#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <optional>

namespace velmorra {

// The five universes of the hub, in the hub's order; only the games
// universe has screens of its own.
enum class Universe { tellura, games, sports, casino, predict };

// What the hub draws of one universe.
struct UniverseInfo {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QString tagline MEMBER tagline CONSTANT)
    Q_PROPERTY(QString backdropImage MEMBER backdropImage CONSTANT)
    Q_PROPERTY(double rowZoom MEMBER rowZoom CONSTANT)
    Q_PROPERTY(bool rowMirrored MEMBER rowMirrored CONSTANT)
public:
    QString id;
    QString title;
    QString symbol;
    QColor accent;
    QString tagline;
    QString backdropImage;
    double rowZoom = 1;
    bool rowMirrored = false;
};

namespace Universes {
QList<Universe> all();
QString rawValue(Universe universe);
std::optional<Universe> fromRaw(const QString &raw);
UniverseInfo info(Universe universe);
} // namespace Universes

// QML access: `Universes.info("casino")`.
class UniverseCatalog : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList ids READ ids CONSTANT)
public:
    using QObject::QObject;
    QStringList ids() const;
    // An unknown id gives an empty record.
    Q_INVOKABLE velmorra::UniverseInfo info(const QString &id) const;
};

} // namespace velmorra
