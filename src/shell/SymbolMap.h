#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace velmorra {

// The one map from a symbol name as the screens ask for it ("chevron.left",
// "gamecontroller.fill") to a glyph of the Material Icons font. An unknown
// name gives an empty string, so a missing entry shows nothing rather than a
// wrong picture.
class SymbolMap : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
public:
    using QObject::QObject;

    static QString glyphFor(const QString &name);
    static bool contains(const QString &name);
    static QStringList names();
    // Loads the icon font once; returns its family name.
    static QString fontFamily();

    Q_INVOKABLE QString glyph(const QString &name) const { return glyphFor(name); }
};

} // namespace velmorra
