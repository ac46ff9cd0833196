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

    template<typename T = QQuickItem>
    T *find(const QString &objectName) const
    {
        return root() ? root()->findChild<T *>(objectName) : nullptr;
    }

    // Saves the window's picture as <name>.png; returns the path.
    QString savePng(const QString &name);

private:
    std::unique_ptr<QQuickView> m_view;
};
