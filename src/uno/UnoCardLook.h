#pragma once

#include "uno/UnoCard.h"

#include <QColor>
#include <QMetaType>
#include <QString>

#include <optional>

namespace velmorra {

namespace UnoColors {
// The colour's face and its deep shade.
QColor tint(UnoColor color);
QColor deep(UnoColor color);
} // namespace UnoColors

// What one card view draws, from the card, its side and its width: which
// face, the background colours, the strengths and widths whose rules have
// floors, and the spoken label. Every length is a fraction of the width.
struct UnoCardLook {
    Q_GADGET
    Q_PROPERTY(bool showsFace MEMBER showsFace CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool underlined MEMBER underlined CONSTANT)
    Q_PROPERTY(QColor top MEMBER top CONSTANT)
    Q_PROPERTY(QColor bottom MEMBER bottom CONSTANT)
    Q_PROPERTY(bool glow MEMBER glow CONSTANT)
    Q_PROPERTY(qreal innerFrameOpacity MEMBER innerFrameOpacity CONSTANT)
    Q_PROPERTY(qreal innerFrameWidth MEMBER innerFrameWidth CONSTANT)
    Q_PROPERTY(qreal hatchStep MEMBER hatchStep CONSTANT)
    Q_PROPERTY(qreal backFrameWidth MEMBER backFrameWidth CONSTANT)
public:
    bool showsFace = false;
    QString accessibleName;
    QString kind;      // the face's kind name, as UnoCard gives it
    QString text;      // a number's digits, "+2" or "+4"; empty for symbols and wheels
    bool underlined = false;
    QColor top;        // background gradient, top-left to bottom-right
    QColor bottom;
    bool glow = false; // cards without colour glow in their middle
    qreal innerFrameOpacity = 0;
    qreal innerFrameWidth = 0;
    qreal hatchStep = 0;
    qreal backFrameWidth = 0;

    static UnoCardLook of(const std::optional<UnoCard> &card, bool faceUp, qreal width);
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::UnoCardLook)
