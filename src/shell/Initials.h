#pragma once

#include <QObject>
#include <QString>

namespace velmorra {

// The initial an avatar shows: the name's first user-perceived character
// (an emoji or a letter with its marks stays whole), upper-cased.
class Initials : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static QString initialOf(const QString &name);
    Q_INVOKABLE QString of(const QString &name) const { return initialOf(name); }
};

} // namespace velmorra
