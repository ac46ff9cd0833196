#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace velmorra {

// Gives the keyboard back when an overlay closes. `take()`, as the overlay
// opens, notes the item that holds the keyboard; `giveBack()`, as it closes,
// returns the keyboard to that item if it is still shown and enabled, and if
// nobody else holds the keyboard by then (another pop-up, another overlay).
// Left to itself, Qt hands the keyboard of a closed pop-up to the window's
// root item, and the field that was being typed in stays deaf.
class FocusReturn : public QObject {
    Q_OBJECT
    // The overlay's own item: the keyboard inside it is the overlay's, and
    // goes back when it closes.
    Q_PROPERTY(QQuickItem *overlay READ overlay WRITE setOverlay NOTIFY overlayChanged)
public:
    using QObject::QObject;

    QQuickItem *overlay() const { return m_overlay; }
    void setOverlay(QQuickItem *overlay);

    Q_INVOKABLE void take();
    Q_INVOKABLE void giveBack();

signals:
    void overlayChanged();

private:
    bool holdsOverlay(const QQuickItem *item) const;

    QPointer<QQuickItem> m_overlay;
    QPointer<QQuickItem> m_holder;
};

} // namespace velmorra
