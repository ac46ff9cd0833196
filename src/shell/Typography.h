#pragma once

#include <QFont>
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

    // `text` with its hyphenated words kept whole on their line ("GARDE-LA"
    // never ends a line at "GARDE-"): each hyphen between two letters or
    // digits becomes the no-break hyphen where `font` draws it, else stays
    // and is followed by a word joiner, which nothing draws.
    Q_INVOKABLE QString keepingHyphenatedWords(const QString &text, const QFont &font) const;
};

} // namespace velmorra
