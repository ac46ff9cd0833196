/*
 * Renders the presentations one after another, each in a fresh QQuickView that lives only for its
 * own picture. A QML load failure comes back as a null image, and the loop stops at the first
 * picture that fails, so those already written stay in the folder.
 */
#include "LiveRender.h"

#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

namespace velmorra {

namespace {

// One presentation in a window of its own size, drawn once on screen, so
// that shader effects (the glow) are in the picture.
QImage renderOne(const QString &presentation, const QString &label)
{
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setColor(Qt::transparent);
    view.setResizeMode(QQuickView::SizeViewToRootObject);
    // Set before the source, because initial properties are applied while the root object is being
    // created.
    view.setInitialProperties({{QStringLiteral("label"), label}, {QStringLiteral("presentation"), presentation}});
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/VelmorraLive/LiveRoot.qml")));
    if (view.status() != QQuickView::Ready)
        return {};
    view.resize(view.rootObject()->size().toSize());
    QEventLoop drawn;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &drawn, &QEventLoop::quit);
    // Ends the wait after 5 seconds when no frame is swapped, so that a window that never gets
    // drawn cannot block the program.
    QTimer::singleShot(5000, &drawn, &QEventLoop::quit);
    view.show();
    drawn.exec();
    return view.grabWindow();
}

} // namespace

bool renderPresentations(const QString &folder, const QString &label)
{
    if (!QDir().mkpath(folder))
        return false;
    for (const auto &name : livePresentations) {
        const QImage picture = renderOne(name, label);
        if (picture.isNull() || !picture.save(QDir(folder).filePath(name + QStringLiteral(".png"))))
            return false;
    }
    return true;
}

} // namespace velmorra
