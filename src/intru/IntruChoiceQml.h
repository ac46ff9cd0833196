#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace velmorra {

// The impostor settings pickers' catalogues and rules for QML.
class IntruChoiceQml : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList modes READ modes CONSTANT)
    Q_PROPERTY(QVariantList themes READ themes CONSTANT)
    Q_PROPERTY(QVariantList rules READ rules CONSTANT)
public:
    using QObject::QObject;

    QVariantList modes() const;
    QVariantList themes() const;
    QVariantList rules() const;

    // The mode an id names, "classic" for any other id.
    Q_INVOKABLE QVariantMap mode(const QString &id) const;
    Q_INVOKABLE QStringList toggledRule(const QStringList &selection, const QString &id) const;
    Q_INVOKABLE QString rulesCounter(const QStringList &selection) const;
    Q_INVOKABLE QVariantList summary(const QStringList &ids) const;
};

} // namespace velmorra
