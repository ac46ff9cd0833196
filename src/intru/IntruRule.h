#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace velmorra {

// One optional rule of the impostor game; rooms and parties carry rule ids.
struct IntruRule {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString tagline MEMBER tagline CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
public:
    QString id;
    QString title;
    QString tagline;
    QString detail;
    QString symbol;

    static const QList<IntruRule> &all();
    static bool isKnown(const QString &id);

    friend bool operator==(const IntruRule &, const IntruRule &) = default;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::IntruRule)
