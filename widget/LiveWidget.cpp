#include "LiveWidget.h"

#include "LivePlacement.h"
#include "LiveStateWatcher.h"
#include "WindowActivator.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>

namespace velmorra {

LiveWidget::LiveWidget(LiveStateWatcher &watcher, WindowActivator *activator, Options options)
    : m_watcher(watcher), m_activator(activator), m_options(std::move(options))
{
    m_view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Above every window, so that it stays in reach while its app's window is
    // covered or minimised; a transient of that window would go with it.
    m_view.setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::Tool);
    m_view.setColor(Qt::transparent);
    m_view.setResizeMode(QQuickView::SizeViewToRootObject);
}

bool LiveWidget::load()
{
    m_view.setInitialProperties({{QStringLiteral("presentation"), m_options.presentation}});
    m_view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/VelmorraLive/LiveRoot.qml")));
    QQuickItem *root = m_view.rootObject();
    if (m_view.status() != QQuickView::Ready || !root)
        return false;
    connect(root, SIGNAL(tapped()), this, SLOT(returnToApp()));
    connect(&m_watcher, &LiveStateWatcher::changed, this, &LiveWidget::follow);
    connect(root, &QQuickItem::widthChanged, this, &LiveWidget::follow);
    connect(root, &QQuickItem::heightChanged, this, &LiveWidget::follow);
    follow();
    return true;
}

void LiveWidget::follow()
{
    m_view.rootObject()->setProperty("label", m_options.label.value_or(m_watcher.label()));
    const auto app = m_watcher.appWindow();
    const QScreen *screen = app ? QGuiApplication::screenAt(app->geometry.center()) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const bool alwaysShown = !m_options.presentation.isEmpty() || m_options.label.has_value();
    auto place = livePlacement(m_view.size(), app, area);
    // Shown for good, it takes the top of the screen when its app's window
    // leaves it no room.
    if (!place && alwaysShown)
        place = livePlacement(m_view.size(), std::nullopt, area);
    if (place)
        m_view.setPosition(*place);
    m_view.setVisible(place.has_value() && (alwaysShown || m_watcher.shown()));
}

void LiveWidget::returnToApp()
{
    const auto app = m_watcher.appWindow();
    if (m_activator && app)
        m_activator->activate(app->id);
}

} // namespace velmorra
