#pragma once

#include <QObject>
#include <QString>

class QQuickItem;

namespace velmorra {

// How the kit's text draws what a screen gives it (QML singleton
// `Typography`).
class Typography : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Draws `text` in the Text item `item` with French no-break spaces, in
    // the form its text format reads. The kit's text declares a `text` of its
    // own over Text's, so that it still reads back as the screen gave it.
    Q_INVOKABLE void show(QQuickItem *item, const QString &text) const;
};

} // namespace velmorra
