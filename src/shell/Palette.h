/*
 * Holds the app's colours as constant members of one object, which QML reads as properties without
 * getters. The values are fixed when the object is built, and CONSTANT tells bindings to expect no
 * change signal. Switching colours at run time would therefore take writable members and notify
 * signals.
 */
#pragma once

#include <QColor>
#include <QObject>

namespace velmorra {

// The colour tokens every screen paints with, read from QML as `VM.bg`,
// `VM.gamesAccent` and so on. Values are 8-bit sRGB components.
class Palette : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor bg MEMBER bg CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor surfaceHigh MEMBER surfaceHigh CONSTANT)
    Q_PROPERTY(QColor jade MEMBER jade CONSTANT)
    Q_PROPERTY(QColor jadeBright MEMBER jadeBright CONSTANT)
    Q_PROPERTY(QColor hairline MEMBER hairline CONSTANT)
    Q_PROPERTY(QColor textSecondary MEMBER textSecondary CONSTANT)
    Q_PROPERTY(QColor textTertiary MEMBER textTertiary CONSTANT)
    Q_PROPERTY(QColor no MEMBER no CONSTANT)
    Q_PROPERTY(QColor danger MEMBER danger CONSTANT)
    Q_PROPERTY(QColor gamesAccent MEMBER gamesAccent CONSTANT)
    Q_PROPERTY(QColor stakeAccent MEMBER stakeAccent CONSTANT)
    Q_PROPERTY(QColor gold MEMBER gold CONSTANT)
public:
    using QObject::QObject;

    // Each member must keep the name its Q_PROPERTY gives after MEMBER, or the generated code does
    // not compile.
    const QColor bg{1, 7, 3};
    const QColor surface{11, 21, 17};
    const QColor surfaceHigh{18, 33, 27};
    const QColor jade{66, 154, 136};
    const QColor jadeBright{95, 208, 184};
    const QColor hairline = QColor::fromRgbF(1, 1, 1, 0.08f);
    // Translucent white takes on the tint of what lies beneath: over bg it comes out near (158,
    // 161, 159).
    const QColor textSecondary = QColor::fromRgbF(1, 1, 1, 0.62f);
    const QColor textTertiary = QColor::fromRgbF(1, 1, 1, 0.38f);
    const QColor no{200, 104, 90};
    const QColor danger{255, 69, 58};
    const QColor gamesAccent{255, 122, 89};
    const QColor stakeAccent{217, 196, 160};
    const QColor gold{227, 181, 91};
};

} // namespace velmorra
