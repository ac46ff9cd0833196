#include "BenchScreen.h"

#include "games/GamesStore.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QWheelEvent>

#include <cstdio>

namespace velmorra {

namespace {

constexpr int SettleMs = 5000;
const QStringList tabs{QStringLiteral("play"), QStringLiteral("friends"), QStringLiteral("messages"),
                       QStringLiteral("ranking"), QStringLiteral("profile")};
const QStringList tourTabs{QStringLiteral("friends"), QStringLiteral("messages"), QStringLiteral("ranking"),
                           QStringLiteral("profile"), QStringLiteral("play")};
constexpr int Notches = 30;
constexpr int NotchMs = 30;

// The visible item of that name under `from`, made by a view or a stack too.
QQuickItem *shown(QQuickItem *from, const QString &objectName)
{
    if (from->objectName() == objectName && from->isVisible())
        return from;
    for (auto *child : from->childItems()) {
        if (auto *found = shown(child, objectName))
            return found;
    }
    return nullptr;
}

} // namespace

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
        const auto tab = tabs.indexOf(m_screen);
        if (m_screen == QLatin1String("tour"))
            QTimer::singleShot(SettleMs, this, [this, store] { tour(store, 0); });
        else if (tab >= 0)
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
    m_clock.start();
}

void BenchScreen::tour(QObject *store, int step)
{
    if (step == tourTabs.size()) {
        // The friend list at the top of the page, then the wheel over it.
        store->setProperty("tab", int(tabs.indexOf(QStringLiteral("friends"))));
        auto *page = shown(m_view.contentItem(), QStringLiteral("friendsScroll"));
        auto *list = shown(m_view.contentItem(), QStringLiteral("friendListView"));
        if (!page || !list)
            qFatal("bench tour: no friend list");
        auto *content = page->property("contentItem").value<QQuickItem *>();
        page->setProperty("contentY", list->parentItem()->mapToItem(content, QPointF(0, 0)).y() - 100);
        QTimer::singleShot(SettleMs, this, [this, page] {
            scroll(page, 0, m_frames, page->property("contentY").toReal(), m_clock.elapsed());
        });
        return;
    }
    const qint64 framesBefore = m_frames;
    const qint64 start = m_clock.elapsed();
    store->setProperty("tab", int(tabs.indexOf(tourTabs.at(step))));
    // The first frame drawn after the change: the tab on screen.
    auto *waiting = new QTimer(this);
    connect(waiting, &QTimer::timeout, this, [=, this] {
        if (m_frames == framesBefore)
            return;
        waiting->deleteLater();
        std::printf("bench open %s %lld\n", qPrintable(tourTabs.at(step)), m_clock.elapsed() - start);
        std::fflush(stdout);
        QTimer::singleShot(SettleMs, this, [this, store, step] { tour(store, step + 1); });
    });
    waiting->start(1);
}

void BenchScreen::scroll(QQuickItem *page, int notch, qint64 framesBefore, qreal yBefore, qint64 start)
{
    if (notch < Notches) {
        const QPointF at(m_view.width() / 2.0, m_view.height() / 2.0);
        QWheelEvent wheel(at, m_view.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&m_view, &wheel);
        QTimer::singleShot(NotchMs, this, [=, this] { scroll(page, notch + 1, framesBefore, yBefore, start); });
        return;
    }
    // The list glides on after the last notch.
    QTimer::singleShot(2000, this, [=, this] {
        std::printf("bench scroll %lld %lld %.0f\nbench tour done\n", qint64(m_frames) - framesBefore,
                    m_clock.elapsed() - start, page->property("contentY").toReal() - yBefore);
        std::fflush(stdout);
    });
}

} // namespace velmorra
