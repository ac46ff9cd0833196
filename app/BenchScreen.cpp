#include "BenchScreen.h"

#include "games/GamesStore.h"

#include <QQuickItem>
#include <QQuickView>

#include <cstdio>

namespace velmorra {

void BenchScreen::startFromEnvironment(QQuickView &view)
{
    const QString screen = qEnvironmentVariable("VELMORRA_BENCH_SCREEN");
    if (!screen.isEmpty())
        new BenchScreen(view, screen);
}

BenchScreen::BenchScreen(QQuickView &view, const QString &screen) : QObject(&view), m_view(view), m_screen(screen)
{
    connect(&m_poll, &QTimer::timeout, this, &BenchScreen::step);
    m_poll.start(100);
}

QObject *BenchScreen::named(const QString &objectName) const
{
    QQuickItem *root = m_view.rootObject();
    return root ? root->findChild<QObject *>(objectName) : nullptr;
}

void BenchScreen::step()
{
    // The hub, once the splash has gone.
    QObject *splash = named(QStringLiteral("splashLoader"));
    QObject *hubLoader = named(QStringLiteral("hubLoader"));
    QObject *hub = hubLoader ? hubLoader->property("item").value<QObject *>() : nullptr;
    if (!hub || !splash || splash->property("active").toBool())
        return;
    if (m_screen != QLatin1String("hub")) {
        if (!m_opened) {
            hub->setProperty("selected", QStringLiteral("games"));
            m_opened = true;
        }
        QObject *games = named(QStringLiteral("gamesLoader"));
        QObject *view = games ? games->property("item").value<QObject *>() : nullptr;
        auto *store = view ? qobject_cast<GamesStore *>(view->property("store").value<QObject *>()) : nullptr;
        if (!store)
            return;
        static const QStringList tabs{QStringLiteral("play"), QStringLiteral("friends"), QStringLiteral("messages"),
                                      QStringLiteral("ranking"), QStringLiteral("profile")};
        const auto tab = tabs.indexOf(m_screen);
        if (tab >= 0)
            store->setProperty("tab", int(tab));
        else if (m_screen == QLatin1String("notifications"))
            store->setSheet(GamesSheet::of(GamesSheet::Kind::notifications));
        else if (m_screen == QLatin1String("hidden"))
            m_view.hide();
        else if (m_screen == QLatin1String("minimised"))
            m_view.showMinimized();
        else
            qFatal("bench screen: no screen named %s", qPrintable(m_screen));
    }
    m_poll.stop();
    std::printf("bench screen %s\n", qPrintable(m_screen));
    std::fflush(stdout);
    // The window swaps from its render thread.
    connect(&m_view, &QQuickWindow::frameSwapped, this, [this] { ++m_frames; }, Qt::DirectConnection);
    connect(&m_report, &QTimer::timeout, this, [this] {
        std::printf("bench frames %lld\n", qint64(m_frames));
        std::fflush(stdout);
    });
    m_report.start(1000);
}

} // namespace velmorra
