#pragma once

#include <QQuickItem>
#include <QQuickView>
#include <QString>
#include <QVariantMap>

#include <memory>

// Loads one QML file of the app's module in a real window, finds its items by
// objectName and saves what it shows as a PNG for people to look at (under
// $VELMORRA_SCREENS_DIR). Run under xvfb-run: the offscreen platform draws
// no shader effects.
class ScreenTest {
public:
    ScreenTest();
    ~ScreenTest();

    QQmlEngine &engine();
    QQuickView &view() { return *m_view; }

    // `file` is relative to the module root, e.g. "Main.qml" or "shell/HubView.qml".
    // Returns false (with a QWARN of the errors) when the file does not load.
    bool load(const QString &file, const QVariantMap &properties = {}, QSize size = {393, 852});
    QQuickItem *root() const;
    // Builds a piece of QML (with its imports) inside the loaded window;
    // null, with a QWARN of the errors, when it does not build.
    QQuickItem *build(const QByteArray &qml);

    // Searches object children and visual children, so items made by a
    // Repeater or a view's delegate are found too.
    template<typename T = QQuickItem>
    T *find(const QString &objectName) const
    {
        return qobject_cast<T *>(findObject(root(), objectName, &T::staticMetaObject));
    }

    // How many items whose objectName starts with `prefix` are alive in the
    // window (deletions a view has deferred are done first): the delegates
    // a list keeps.
    int countAlive(const QString &prefix) const;

    // Clicks the middle of `item`, or of the visible item of that name;
    // false when there is no such visible item.
    void tap(QQuickItem *item);
    bool tap(const QString &objectName);
    // Taps the named field and types `text` (Latin-1) as a person would.
    bool typeInto(const QString &objectName, const QString &text);
    // Types `text` (Latin-1) wherever the keyboard is.
    void type(const QString &text);
    // Turns the wheel over the middle of `item`: `angleDelta` in eighths of a
    // degree (120 is one notch of a mouse wheel), `pixelDelta` as a touchpad
    // reports it.
    void wheel(QQuickItem *item, QPoint angleDelta, QPoint pixelDelta = {});

    // Whether the keyboard is in the item of that name or in an item inside
    // it (a field's card passes it on to its input).
    bool holdsKeyboard(const QString &objectName) const;
    // The item of that name that holds the keyboard, or holds the item that
    // does; null when none does.
    QQuickItem *keyboardIn(const QString &objectName) const;
    // Presses Tab until the keyboard is in an item of that name, as a person
    // walks the controls; false when it never gets there.
    bool tabTo(const QString &objectName);
    // Whether the ring of the control of that name, which holds the
    // keyboard, shows whole inside the window.
    bool ringShown(const QString &objectName) const;

    // Whether the item or one under it draws into an offscreen layer (a
    // texture source, or its layer turned on), which stays while it shows.
    static bool drawsOffscreen(QQuickItem *item);

    // Saves the window's picture as <name>.png; returns the path.
    QString savePng(const QString &name);

private:
    static int countFrom(QQuickItem *from, const QString &prefix);
    static QObject *findObject(QObject *from, const QString &objectName, const QMetaObject *type);
    std::unique_ptr<QQuickView> m_view;
};
