#pragma once

#include <QObject>
#include <QString>

namespace velmorra {

// What an avatar draws from a name: its initial, the name's first
// user-perceived character (an emoji or a letter with its marks stays whole)
// upper-cased, and its tint among the five avatar colours.
class Initials : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static QString initialOf(const QString &name);
    // The sum of the name's Unicode scalars as stored, modulo 5; 0 when empty.
    static int tintIndexOf(const QString &name);
    // "Toi" is the local player, drawn under the signed-in pseudo.
    static QString displayNameOf(const QString &name);

    Q_INVOKABLE QString of(const QString &name) const { return initialOf(name); }
    Q_INVOKABLE int tintIndex(const QString &name) const { return tintIndexOf(name); }
    Q_INVOKABLE QString displayName(const QString &name) const { return displayNameOf(name); }
};

} // namespace velmorra
