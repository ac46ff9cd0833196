/*
 * Drives one QML screen in a real window: load() shows it and waits for focus, and the other
 * methods look up items, send mouse, key and wheel events to the window and read back focus or
 * pixels. Lookups by name go through findObject(), while the focus checks climb from the window's
 * active focus item through its visual parents. Both find() and build() start from root(), which
 * is null until a load() has succeeded, so load() comes first.
 */
#include "ScreenTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>

Q_IMPORT_QML_PLUGIN(VelmorraPlugin)

ScreenTest::ScreenTest() : m_view(std::make_unique<QQuickView>())
{
    m_view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The modules the app finds beside itself (the camera page's).
    m_view->engine()->addImportPath(QStringLiteral(VELMORRA_APP_DIR));
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
}

ScreenTest::~ScreenTest() = default;

QQmlEngine &ScreenTest::engine()
{
    return *m_view->engine();
}

bool ScreenTest::load(const QString &file, const QVariantMap &properties, QSize size)
{
    // Has to precede setSource(), which creates the root object: required properties get their
    // values only at creation.
    m_view->setInitialProperties(properties);
    m_view->resize(size);
    m_view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Velmorra/") + file));
    if (m_view->status() != QQuickView::Ready) {
        for (const auto &error : m_view->errors())
            qWarning("%s", qPrintable(error.toString()));
        return false;
    }
    m_view->show();
    // Keyboard focus reaches an item only in the active window; without a
    // window manager, a shown window becomes active only when asked, and on a
    // busy machine later than it is exposed.
    m_view->requestActivate();
    return QTest::qWaitForWindowExposed(m_view.get()) && QTest::qWaitForWindowActive(m_view.get());
}

QQuickItem *ScreenTest::root() const
{
    return m_view->rootObject();
}

QQuickItem *ScreenTest::build(const QByteArray &qml)
{
    QQmlComponent component(&engine());
    component.setData(qml, QUrl());
    auto *item = qobject_cast<QQuickItem *>(component.create());
    if (!item) {
        qWarning("%s", qPrintable(component.errorString()));
        return nullptr;
    }
    // Two parents for two jobs: the visual parent puts the item in the scene, the object parent
    // has the root delete it.
    item->setParentItem(root());
    item->setParent(root());
    return item;
}

// Walks breadth first, so the match nearest to `from` wins. An item is often both an object child
// and a visual child of its parent and is then queued twice; `seen` keeps it from being walked
// again.
QObject *ScreenTest::findObject(QObject *from, const QString &objectName, const QMetaObject *type)
{
    if (!from)
        return nullptr;
    QList<QObject *> pending{from};
    QSet<QObject *> seen;
    while (!pending.isEmpty()) {
        auto *object = pending.takeFirst();
        if (seen.contains(object))
            continue;
        seen.insert(object);
        // `from` itself never matches, and an object with the right name but another type is
        // passed over while its children are still searched.
        if (object != from && object->objectName() == objectName && object->metaObject()->inherits(type))
            return object;
        pending += object->children();
        if (auto *item = qobject_cast<QQuickItem *>(object))
            for (auto *child : item->childItems())
                pending.append(child);
    }
    return nullptr;
}

int ScreenTest::countAlive(const QString &prefix) const
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Starts above root(), so items placed in the window outside the loaded screen count too.
    return countFrom(m_view->contentItem(), prefix);
}

int ScreenTest::countFrom(QQuickItem *from, const QString &prefix)
{
    int count = from->objectName().startsWith(prefix) ? 1 : 0;
    for (auto *child : from->childItems())
        count += countFrom(child, prefix);
    return count;
}

bool ScreenTest::drawsOffscreen(QQuickItem *item)
{
    // Qt keeps both types in private headers, so they are reached by class name and by property
    // name; `layer` is a grouped property, an object with its own `enabled`.
    if (item->inherits("QQuickShaderEffectSource") || item->property("layer").value<QObject *>()->property("enabled").toBool())
        return true;
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(), drawsOffscreen);
}

void ScreenTest::tap(QQuickItem *item)
{
    // The click goes to the window, so an item lying on top receives it instead. A 101 by 40 item
    // at (10, 20) has its middle at (60.5, 40) and is clicked at (61, 40).
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

bool ScreenTest::tap(const QString &objectName)
{
    auto *item = find<QQuickItem>(objectName);
    if (!item || !item->isVisible())
        return false;
    tap(item);
    return true;
}

bool ScreenTest::typeInto(const QString &objectName, const QString &text)
{
    if (!tap(objectName))
        return false;
    type(text);
    return true;
}

void ScreenTest::type(const QString &text)
{
    for (const char c : text.toLatin1())
        QTest::keyClick(m_view.get(), c);
}

void ScreenTest::wheel(QQuickItem *item, QPoint angleDelta, QPoint pixelDelta)
{
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // A mouse notch such as {0, -120} comes without pixels and has no phase; a non-null
    // `pixelDelta` makes the event a touchpad's scroll in progress.
    const Qt::ScrollPhase phase = pixelDelta.isNull() ? Qt::NoScrollPhase : Qt::ScrollUpdate;
    QWheelEvent event(at, m_view->mapToGlobal(at), pixelDelta, angleDelta, Qt::NoButton, Qt::NoModifier, phase,
                      false);
    QCoreApplication::sendEvent(m_view.get(), &event);
}

// Unlike keyboardIn(), this settles on the first item find() returns, so a second item of the same
// name does not count.
bool ScreenTest::holdsKeyboard(const QString &objectName) const
{
    auto *item = find<QQuickItem>(objectName);
    for (auto *at = m_view->activeFocusItem(); item && at; at = at->parentItem())
        if (at == item)
            return true;
    return false;
}

QQuickItem *ScreenTest::keyboardIn(const QString &objectName) const
{
    for (auto *at = m_view->activeFocusItem(); at; at = at->parentItem()) {
        if (at->objectName() == objectName)
            return at;
    }
    return nullptr;
}

bool ScreenTest::tabTo(const QString &objectName)
{
    // Focus is checked before each press, so nothing is sent when the keyboard is already there.
    // The bound ends the walk when the Tab chain goes round without reaching the name.
    for (int i = 0; i < 150 && !keyboardIn(objectName); ++i)
        QTest::keyClick(m_view.get(), Qt::Key_Tab);
    return keyboardIn(objectName) != nullptr;
}

bool ScreenTest::ringShown(const QString &objectName) const
{
    QQuickItem *ring = nullptr;
    // With no such control this list holds one null pointer rather than being empty; the check in
    // the loop drops it and the result is false.
    QList<QQuickItem *> next{keyboardIn(objectName)};
    while (!next.isEmpty() && !ring) {
        auto *item = next.takeFirst();
        if (!item)
            continue;
        if (item->objectName() == QLatin1String("focusRing"))
            ring = item;
        next.append(item->childItems());
    }
    // A ring still fading in does not count as shown.
    if (!ring || !ring->isVisible() || ring->opacity() < 1)
        return false;
    const QRectF at = ring->mapRectToScene(ring->boundingRect());
    // The whole ring must fit: in a 393 wide window, one starting at x 350 and 50 wide ends at 400
    // and fails.
    return QRectF(QPointF(), m_view->size()).contains(at);
}

QString ScreenTest::savePng(const QString &name)
{
    auto dir = qEnvironmentVariable("VELMORRA_SCREENS_DIR");
    if (dir.isEmpty())
        dir = QDir::currentPath() + QStringLiteral("/screens");
    // QImage's save() creates no folders, so the path must exist first.
    QDir().mkpath(dir);
    const auto path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    m_view->grabWindow().save(path);
    return path;
}
