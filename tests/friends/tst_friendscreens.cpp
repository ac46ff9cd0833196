#include "AwaitTask.h"
#include "PageWalk.h"
#include "RecordingHapticsDriver.h"
#include "ScreenTest.h"
#include "core/Haptics.h"
#include "friends/FriendsContext.h"
#include "friends/FriendsPage.h"
#include "friends/FriendsQml.h"
#include "friends/ShareService.h"
#include "hub/HubContext.h"
#include "hub/HubQml.h"
#include "shell/ShellContext.h"
#include "shell/ShellQml.h"
#include "tst_gamesstore.h"

#include <QFontMetricsF>
#include <QHash>
#include <QJsonArray>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <optional>

#include <algorithm>
#include <cmath>

using namespace velmorra;

namespace {

// Records what would have been shared.
class RecordingShare final : public ShareService {
public:
    QStringList texts;
    std::optional<QString> share(const QString &text) override
    {
        texts.append(text);
        return QStringLiteral("Partagé.");
    }
};

QJsonObject pal(const QString &id, const QString &name, const QString &kind = QStringLiteral("online"))
{
    QJsonObject f = wire::friendDto(id, name);
    f.insert("status", QJsonObject{{"kind", kind}});
    return f;
}

// Sixty friends "Ami 00" to "Ami 59" (ids "f00" to "f59"): the first twenty
// online, the others offline, but for the statuses given by id ("gone" for
// one who is no longer a friend).
QJsonArray crowd(const QJsonObject &kinds = {})
{
    QJsonArray out;
    for (int i = 0; i < 60; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QChar('0'));
        const QString id = "f" + n;
        const QString kind = kinds.value(id).toString(i < 20 ? QStringLiteral("online") : QStringLiteral("offline"));
        if (kind != QLatin1String("gone"))
            out.append(pal(id, "Ami " + n, kind));
    }
    return out;
}

// Louise_0724 among 25 friends online, after twelve "Ami" and before twelve
// "Zoé"; thirty friends offline whose names come before hers ("Léo") and ten
// after ("Noé"). Louise's status is `louise` ("gone" for no longer a friend).
QJsonArray louiseCrowd(const QString &louise)
{
    QJsonArray out;
    const auto run = [&](const QString &id, const QString &name, int count, const QString &kind) {
        for (int i = 0; i < count; ++i) {
            const QString n = QStringLiteral("%1").arg(i, 2, 10, QChar('0'));
            out.append(pal(id + n, name + " " + n, kind));
        }
    };
    run("a", "Ami", 12, "online");
    if (louise != u"gone")
        out.append(pal("louise", "Louise_0724", louise));
    run("z", "Zoé", 12, "online");
    run("l", "Léo", 30, "offline");
    run("n", "Noé", 10, "offline");
    return out;
}

// Makes nothing asked for over the frames to come until told: a view's rows
// made ahead of sight stay on their way.
class HeldIncubation : public QQmlIncubationController {};

// Watches named rows of the friend list at every frame: each must show,
// where it was on screen when the watch began.
class ScreenPlaces {
public:
    ScreenPlaces(ScreenTest &screen, const QStringList &ids) : m_screen(screen)
    {
        for (const auto &id : ids) {
            auto *row = screen.find<QQuickItem>("friendRow_" + id);
            m_at.insert(id, row ? row->mapToScene(QPointF(0, 0)).y() : qQNaN());
        }
        QObject::connect(&screen.view(), &QQuickWindow::afterAnimating, &m_context, [this] { sample(); });
    }

    void sample()
    {
        ++frames;
        for (auto it = m_at.cbegin(); it != m_at.cend(); ++it) {
            auto *row = m_screen.find<QQuickItem>("friendRow_" + it.key());
            if (!row || !row->isVisible() || row->opacity() < 1.0) {
                if (faults.size() < 5)
                    faults.append(QStringLiteral("frame %1: %2 not shown").arg(frames).arg(it.key()));
                continue;
            }
            drift = std::max(drift, std::abs(row->mapToScene(QPointF(0, 0)).y() - it.value()));
        }
    }

    int frames = 0;
    // The farthest a row was from its place.
    qreal drift = 0;
    QStringList faults;

private:
    ScreenTest &m_screen;
    QHash<QString, qreal> m_at;
    QObject m_context;
};

// Watches the friend list at every frame: its rows must lie one under the
// other with their hairline gap between them, and the row under the
// pointer must stay where it is on screen.
class RowWatch {
public:
    RowWatch(QQuickWindow &window, QQuickItem *scroll, QQuickItem *list, QQuickItem *pointed)
        : m_scroll(scroll), m_list(list), m_pointed(pointed->objectName()), m_at(pointed->mapToScene(QPointF(0, 0)).y())
    {
        QObject::connect(&window, &QQuickWindow::afterAnimating, &m_context, [this] { sample(); });
    }

    void sample()
    {
        ++frames;
        // The rows in sight: a view keeps a row that has left it while its
        // animation runs.
        QList<QQuickItem *> rows;
        auto *content = m_list->property("contentItem").value<QQuickItem *>();
        const qreal top = m_scroll->mapToItem(content, QPointF(0, 0)).y();
        const qreal bottom = top + m_scroll->height();
        for (auto *slot : content->childItems()) {
            if (slot->isVisible() && !nameOf(slot).isEmpty() && slot->y() < bottom && slot->y() + slot->height() > top)
                rows.append(slot);
        }
        std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        for (qsizetype i = 1; i < rows.size(); ++i) {
            const qreal gap = rows.at(i)->y() - (rows.at(i - 1)->y() + rows.at(i - 1)->height());
            if (std::abs(gap - 1) > 0.01 && faults.size() < 5)
                faults.append(QStringLiteral("%1 then %2: %3 px apart").arg(nameOf(rows.at(i - 1)), nameOf(rows.at(i))).arg(gap));
        }
        for (auto *slot : rows) {
            if (nameOf(slot) != m_pointed)
                continue;
            const qreal at = slot->mapToScene(QPointF(0, 0)).y();
            drift = std::max(drift, std::abs(at - m_at));
            ++pointedFrames;
        }
    }

    int frames = 0;
    int pointedFrames = 0;
    QStringList faults;
    qreal drift = 0;

private:
    static QString nameOf(QQuickItem *slot)
    {
        for (auto *child : slot->childItems()) {
            if (child->objectName().startsWith(QLatin1String("friendRow_")))
                return child->objectName();
        }
        return {};
    }

    QObject m_context;
    QQuickItem *m_scroll;
    QQuickItem *m_list;
    QString m_pointed;
    qreal m_at;
};

// Looks at the page at every frame, and whenever the test asks: the page
// lies within its ends, and the friend `id`'s row lies under the resting
// pointer `at`, where it was when the watch began, unless an end of the
// page holds the page from keeping it there (`anywhereEndsAllow`). Rows are
// named `rows` followed by their friend's id.
class PointedWatch {
public:
    PointedWatch(ScreenTest &screen, const QString &id, QPoint at, bool anywhereEndsAllow = false,
                 const QString &rows = QStringLiteral("friendRow_"))
        : m_screen(screen), m_id(id), m_pointer(at), m_endsAllow(anywhereEndsAllow), m_rows(rows),
          m_scroll(screen.find<QQuickItem>("friendsScroll"))
    {
        auto *row = screen.find<QQuickItem>(m_rows + id);
        m_at = row ? row->mapToScene(QPointF(0, 0)).y() : qQNaN();
        QObject::connect(&screen.view(), &QQuickWindow::afterAnimating, &m_context, [this] { look(); });
    }

    void look()
    {
        ++looks;
        const qreal contentY = m_scroll->property("contentY").toReal();
        const qreal top = m_scroll->property("originY").toReal();
        const qreal end = top + std::max<qreal>(0, m_scroll->property("contentHeight").toReal() - m_scroll->height());
        const bool atEnd = contentY <= top + 0.5 || contentY >= end - 0.5;
        if ((contentY < top - 0.5 || contentY > end + 0.5) && faults.size() < 5)
            faults.append(QStringLiteral("look %1: the page at %2, its ends %3 and %4").arg(looks).arg(contentY).arg(top).arg(end));
        auto *row = m_screen.find<QQuickItem>(m_rows + m_id);
        const bool shown = row && row->isVisible() && row->parentItem()->opacity() == 1.0;
        const qreal at = shown ? row->mapToScene(QPointF(0, 0)).y() : qQNaN();
        const bool inPlace = shown && std::abs(at - m_at) < 1 && row->contains(row->mapFromScene(m_pointer));
        if (!inPlace && !(m_endsAllow && atEnd) && faults.size() < 5) {
            QString under;
            const std::function<void(QQuickItem *)> find = [&](QQuickItem *item) {
                if (item->objectName().startsWith(m_rows) && item->isVisible()
                    && item->contains(item->mapFromScene(m_pointer)))
                    under = item->objectName().mid(m_rows.size());
                for (auto *child : item->childItems())
                    find(child);
            };
            find(m_screen.root());
            faults.append(QStringLiteral("look %1: %2 at %3, was at %4; under the pointer: %5")
                              .arg(looks).arg(m_id).arg(at).arg(m_at).arg(under.isEmpty() ? QStringLiteral("none") : under));
        }
    }

    int looks = 0;
    QStringList faults;

private:
    ScreenTest &m_screen;
    QString m_id;
    QPoint m_pointer;
    bool m_endsAllow;
    QString m_rows;
    QQuickItem *m_scroll;
    qreal m_at;
    QObject m_context;
};

// Where each row of the friend list that the page shows lies on screen, by
// friend id: rows still fading in or out are not in place yet.
QHash<QString, qreal> rowsInSight(QQuickItem *scroll, QQuickItem *list)
{
    QHash<QString, qreal> out;
    auto *content = list->property("contentItem").value<QQuickItem *>();
    for (auto *slot : content->childItems()) {
        for (auto *row : slot->childItems()) {
            if (!row->objectName().startsWith(QLatin1String("friendRow_")) || !slot->isVisible()
                || slot->opacity() < 1.0)
                continue;
            const qreal at = row->mapToItem(scroll, QPointF(0, 0)).y();
            if (at + row->height() > 0 && at < scroll->height())
                out.insert(row->objectName().mid(10), row->mapToScene(QPointF(0, 0)).y());
        }
    }
    return out;
}

// Whether, some time after a change, every row of the friend list has ended
// fading or springing in or out, and the blocks above it (the online strip)
// have ended springing: the list has stood still on the page for a while.
bool rowsSettle(QQuickItem *scroll, QQuickItem *list)
{
    QTest::qWait(300);
    // The view takes in the change of its rows, and starts their
    // transitions, when the window next lays it out.
    list->window()->grabWindow();
    auto *rows = list->property("contentItem").value<QQuickItem *>();
    auto *page = scroll->property("contentItem").value<QQuickItem *>();
    qreal was = -1;
    int still = 0;
    return QTest::qWaitFor([&] {
        const auto items = rows->childItems();
        const bool shown = std::all_of(items.cbegin(), items.cend(), [](QQuickItem *slot) {
            return !slot->isVisible() || (slot->opacity() == 1.0 && slot->scale() == 1.0);
        });
        const qreal at = list->parentItem()->mapToItem(page, QPointF(0, 0)).y();
        still = shown && at == was ? still + 1 : 0;
        was = at;
        return still >= 30;
    }, 20000);
}

} // namespace

// The friends screens on the real store, its requests answered by a
// scripted server.
class TestFriendScreens : public QObject {
    Q_OBJECT

    struct Fixture {
        StoreHarness h;
        RecordingHapticsDriver driver;
        Haptics haptics{h.defaults, driver};
        ShellContext shell;
        HubContext hub;
        RecordingShare share;
        FriendsContext friends;
        ScreenTest screen;

        Fixture()
        {
            shell.clock = &h.clock;
            shell.defaults = &h.defaults;
            shell.haptics = &haptics;
            registerShellQml();
            ShellContext::setCurrent(&shell);
            hub.api = h.api.get();
            hub.token = &h.token;
            hub.defaults = &h.defaults;
            hub.clock = &h.clock;
            registerHubQml();
            HubContext::setCurrent(&hub);
            friends.share = &share;
            registerFriendsQml();
            FriendsContext::setCurrent(&friends);
        }
        void social(const QJsonObject &overrides) { h.reply("GET social", wire::social(overrides)); awaitTask(h.store->refreshSocial()); }
        bool open(const QString &file = QStringLiteral("games/friends/FriendsView.qml"))
        {
            return screen.load(file, {{QStringLiteral("store"),
                                       QVariant::fromValue(static_cast<QObject *>(h.store.get()))}});
        }
        QString text(const QString &objectName) const
        {
            auto *item = screen.find<QQuickItem>(objectName);
            return item ? item->property("text").toString() : QStringLiteral("<absent>");
        }
        bool shows(const QString &objectName) const
        {
            auto *item = screen.find<QQuickItem>(objectName);
            return item && item->isVisible();
        }
        // Taps the named item inside the popup `scope` (a dialog or a menu),
        // once its entrance has ended and its layout is drawn.
        bool tapIn(const QString &scope, const QString &objectName)
        {
            auto *popup = screen.find<QObject>(scope);
            if (!popup || !QTest::qWaitFor([&] { return popup->property("opened").toBool(); }))
                return false;
            screen.view().grabWindow();
            auto *item = within(popup->property("contentItem").value<QQuickItem *>(), objectName);
            if (!item || !item->isVisible())
                return false;
            screen.tap(item);
            return true;
        }
        static QQuickItem *within(QQuickItem *from, const QString &objectName)
        {
            if (!from)
                return nullptr;
            if (from->objectName() == objectName)
                return from;
            for (auto *child : from->childItems()) {
                if (auto *found = within(child, objectName))
                    return found;
            }
            return nullptr;
        }
        void rightClick(QQuickItem *item)
        {
            const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
            QTest::mouseClick(&screen.view(), Qt::RightButton, {}, at);
        }
        // Scrolls row `index` of the friend list, friend `id`'s (as the crowd
        // first lists them), so that its middle lies `middleAt` from the
        // page's top edge (by default the middle of the page), and rests the
        // pointer on it.
        QQuickItem *pointAt(int index, const QString &id, qreal middleAt = -1)
        {
            auto *scroll = screen.find<QQuickItem>("friendsScroll");
            auto *list = screen.find<QQuickItem>("friendListView");
            auto *content = scroll->property("contentItem").value<QQuickItem *>();
            const qreal pitch = (list->property("fullHeight").toReal() + 1) / list->property("count").toInt();
            const qreal listTop = list->parentItem()->mapToItem(content, QPointF(0, 0)).y();
            if (middleAt < 0)
                middleAt = scroll->height() / 2;
            scroll->setProperty("contentY", std::round(listTop + (index + 0.5) * pitch - middleAt));
            if (!QTest::qWaitFor([&] { return screen.find<QQuickItem>("friendRow_" + id); }))
                return nullptr;
            screen.view().grabWindow();
            auto *row = screen.find<QQuickItem>("friendRow_" + id);
            // A pointer that does not move is not told again: it comes from
            // elsewhere.
            const QPoint at = row->mapToScene(QPointF(row->width() / 3, row->height() / 2)).toPoint();
            QTest::mouseMove(&screen.view(), at + QPoint(0, 20));
            QTest::mouseMove(&screen.view(), at);
            screen.view().grabWindow();
            return row;
        }
        // Opens the page on these friends, once its entrance has ended.
        bool openWith(const QJsonArray &friends)
        {
            social({{"friends", friends}});
            return open() && entered();
        }
        // Opens the removal confirmation of friend `id` by the keyboard: Tab
        // to the row, its menu, the menu's fourth entry. The dialog once it
        // is open; nullptr when the menu or the dialog did not open.
        QObject *confirmRemovalByKeys(const QString &id)
        {
            auto &view = screen.view();
            if (!screen.tabTo("friendKeys_" + id))
                return nullptr;
            auto *row = screen.find<QQuickItem>("friendRow_" + id);
            QTest::keyClick(&view, Qt::Key_Menu);
            auto *menu = row->findChild<QObject *>("friendMenu");
            if (!QTest::qWaitFor([menu] { return menu->property("opened").toBool(); }))
                return nullptr;
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(&view, Qt::Key_Down);
            QTest::keyClick(&view, Qt::Key_Return);
            auto *dialog = row->findChild<QObject *>("confirmRemove");
            return QTest::qWaitFor([dialog] { return dialog->property("opened").toBool(); }) ? dialog : nullptr;
        }
        // Rests the pointer on friend `id`'s row where the page shows it, and
        // returns where.
        std::optional<QPoint> restOn(const QString &id)
        {
            screen.view().grabWindow();
            auto *row = screen.find<QQuickItem>("friendRow_" + id);
            if (!row)
                return std::nullopt;
            const QPoint at = row->mapToScene(QPointF(row->width() / 3, row->height() / 2)).toPoint();
            QTest::mouseMove(&screen.view(), at + QPoint(0, 20));
            QTest::mouseMove(&screen.view(), at);
            screen.view().grabWindow();
            return at;
        }
        // Until the tab's entrance has ended and the blocks above the list
        // have sprung in: rows are placed after it. A busy machine draws the
        // springs over more time than they last.
        bool entered()
        {
            auto *list = screen.find<QQuickItem>("friendListView");
            auto *content = screen.find<QQuickItem>("friendsScroll")->property("contentItem").value<QQuickItem *>();
            qreal was = -1;
            int still = 0;
            return QTest::qWaitFor([&] {
                if (screen.find<QQuickItem>("friendsEntrance")->childItems().first()->opacity() != 1.0)
                    return false;
                const qreal at = list->mapToItem(content, QPointF(0, 0)).y();
                still = at == was ? still + 1 : 0;
                was = at;
                return still >= 5;
            }, 20000);
        }
    };

private slots:
    // A binding re-entered while it is evaluated keeps a value that is no
    // longer true: no screen of the page may do so.
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("[Bb]inding loop")));
        // A view asked for a row its model no longer holds.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("DelegateModel::cancel")));
    }

    void overviewShowsEveryBlock()
    {
        Fixture f;
        f.social({{"friends", QJsonArray{pal("z", "Zoé", "playing"), pal("b", "Bob"), pal("o", "Olga", "offline")}},
                  {"requests", QJsonArray{wire::person("a", "Ana"), wire::person("c", "Cid"), wire::person("d", "Dan")}},
                  {"requestCount", 3},
                  {"suggestions", QJsonArray{wire::person("s", "Sam")}}});
        QVERIFY(f.open());
        QCOMPARE(f.text("bannerLine"), QStringLiteral("Ana et 2 autres"));
        QCOMPARE(f.text("bannerBadge"), QStringLiteral("3"));
        QCOMPARE(f.screen.find<QQuickItem>("bannerAvatars")->width(), 78.0);
        QVERIFY(f.shows("onlineStrip"));
        QVERIFY(f.shows("suggestions"));
        QVERIFY(f.shows("filterHeader"));
        QCOMPARE(f.text("chipCount_online"), QStringLiteral("2"));
        // The picture waits for the tab's entrance to end and the online
        // strip to have sprung in whole.
        QVERIFY(f.entered());
        f.screen.savePng(QStringLiteral("friends-overview"));
        auto *scroll = f.screen.find<QQuickItem>("friendsScroll");
        scroll->setProperty("contentY", 600);
        auto *content = scroll->property("contentItem").value<QQuickItem *>();
        QTRY_VERIFY(f.screen.find<QQuickItem>("filterHeader")->mapToItem(content, QPointF(0, 0)).y() >= 600);
        f.screen.savePng(QStringLiteral("friends-pinned-header"));
    }

    void removalThroughTheMenuAndItsConfirmation()
    {
        Fixture f;
        // Two friends: the last one's list goes at once for the no-friend block.
        f.social({{"friends", QJsonArray{pal("l", "Léa"), pal("m", "Max")}}});
        f.h.reply("DELETE friends/l", QJsonObject{});
        QVERIFY(f.open());
        auto *row = f.screen.find<QQuickItem>("friendRow_l");
        QVERIFY(row);
        f.rightClick(row->findChild<QQuickItem *>("friendMain_l"));
        auto *menu = row->findChild<QObject *>("friendMenu");
        QTRY_VERIFY(menu->property("opened").toBool());
        auto *remove = row->findChild<QQuickItem *>("menuRemove");
        QVERIFY(remove && remove->isVisible());
        f.screen.tap(remove);
        auto *dialog = row->findChild<QObject *>("confirmRemove");
        QTRY_VERIFY(dialog->property("opened").toBool());
        f.screen.savePng(QStringLiteral("friends-remove-confirmation"));
        auto *confirm = dialog->findChild<QQuickItem *>("confirmButton");
        QVERIFY(confirm);
        f.screen.view().grabWindow();
        // The server's list after the removal, read by the store's refresh.
        f.h.reply("GET social", wire::social({{"friends", QJsonArray{pal("m", "Max")}}}));
        const QPointer<QQuickItem> slot = row->parentItem();
        f.screen.tap(confirm);
        QCOMPARE(f.h.store->friends().size(), 1);
        // The row fades out before it goes.
        QTRY_VERIFY(slot && slot->opacity() < 1.0);
        QTRY_VERIFY(!slot);
        QVERIFY(!f.screen.find<QQuickItem>("friendRow_l"));
        QTRY_COMPARE(f.h.store->toast().value_or(QString()), QStringLiteral("Léa n'est plus dans tes amis."));
    }

    // The menu a long press or a right click opens on a friend's row opens
    // by the Menu key or Shift+F10 on the row the keyboard reached; an item
    // is picked by the keys, and the keyboard comes back to the row.
    void keysOpenAFriendsMenu_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }

    void keysOpenAFriendsMenu()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Fixture f;
        f.social({{"friends", QJsonArray{pal("l", "Léa"), pal("m", "Max")}}});
        QVERIFY(f.open());
        auto *row = f.screen.find<QQuickItem>("friendRow_l");
        QVERIFY(row);
        QVERIFY(f.screen.tabTo(QStringLiteral("friendKeys_l")));
        QVERIFY(f.screen.ringShown(QStringLiteral("friendKeys_l")));
        auto &view = f.screen.view();
        QTest::keyClick(&view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        auto *menu = row->findChild<QObject *>("friendMenu");
        QTRY_VERIFY(menu->property("opened").toBool());
        f.screen.savePng(QStringLiteral("friends-row-menu-keyboard"));
        QTest::keyClick(&view, Qt::Key_Down);
        QTest::keyClick(&view, Qt::Key_Return);
        QTRY_VERIFY(!menu->property("opened").toBool());
        auto *star = Fixture::within(row, QStringLiteral("favoriteStar"));
        QTRY_VERIFY(star && star->isVisible());
        QTRY_VERIFY(f.screen.ringShown(QStringLiteral("friendKeys_l")));
    }

    // The removal's confirmation opens with the keyboard on Cancel, its ring
    // showing: Return at once keeps the friend, and the keyboard is back on
    // the row.
    void theRemovalConfirmationOpensOnCancel()
    {
        Fixture f;
        QVERIFY(f.openWith(QJsonArray{pal("l", "Léa"), pal("m", "Max")}));
        auto &view = f.screen.view();
        auto *dialog = f.confirmRemovalByKeys(QStringLiteral("l"));
        QVERIFY(dialog);
        QTRY_VERIFY(f.screen.keyboardIn(QStringLiteral("cancelButton")));
        QVERIFY(f.screen.ringShown(QStringLiteral("cancelButton")));
        f.screen.savePng(QStringLiteral("friends-remove-confirmation-keyboard"));
        QTest::keyClick(&view, Qt::Key_Return);
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(f.h.store->friends().size(), 2);
        QTRY_VERIFY(f.screen.ringShown(QStringLiteral("friendKeys_l")));
    }

    // A friend's row removed through its menu and confirmation by the
    // keyboard: the keyboard goes on to the row that takes its place, or to
    // the row before it when it was the last.
    void aRowRemovedByKeysHandsTheKeyboardOn_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("next");
        QTest::newRow("first row") << "l" << "m";
        QTest::newRow("last row") << "n" << "m";
    }

    void aRowRemovedByKeysHandsTheKeyboardOn()
    {
        QFETCH(QString, removed);
        QFETCH(QString, next);
        Fixture f;
        f.h.reply("DELETE friends/" + removed, QJsonObject{});
        QVERIFY(f.openWith(QJsonArray{pal("l", "Léa"), pal("m", "Max"), pal("n", "Noé")}));
        auto &view = f.screen.view();
        auto *dialog = f.confirmRemovalByKeys(removed);
        QVERIFY(dialog);
        auto *row = f.screen.find<QQuickItem>("friendRow_" + removed);
        QVERIFY(f.screen.tabTo(QStringLiteral("confirmButton")));
        QJsonArray left{pal("l", "Léa"), pal("m", "Max"), pal("n", "Noé")};
        left.removeAt(removed == u"l" ? 0 : 2);
        f.h.reply("GET social", wire::social({{"friends", left}}));
        const QPointer<QQuickItem> gone = row;
        QTest::keyClick(&view, Qt::Key_Return);
        QTRY_VERIFY(!gone);
        QTRY_VERIFY(f.screen.ringShown("friendKeys_" + next));
        f.screen.savePng("friends-keys-after-removal-" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
    }

    // The ring round a friend's row, which the keyboard reached, shows whole:
    // nothing that holds the row cuts it off.
    void aRowsRingShowsWhole()
    {
        Fixture f;
        QVERIFY(f.openWith(QJsonArray{pal("l", "Léa"), pal("m", "Max")}));
        QVERIFY(f.screen.tabTo(QStringLiteral("friendKeys_l")));
        auto *ring = Fixture::within(f.screen.find<QQuickItem>("friendKeys_l"), QStringLiteral("focusRing"));
        QVERIFY(ring && ring->isVisible());
        QRectF drawn = ring->mapRectToScene(ring->boundingRect());
        for (auto *edge : ring->childItems())
            drawn |= edge->mapRectToScene(edge->boundingRect());
        for (auto *item = ring->parentItem(); item; item = item->parentItem()) {
            const QRectF clip = item->mapRectToScene(item->boundingRect());
            QVERIFY2(!item->clip() || clip.contains(drawn),
                     qPrintable(QStringLiteral("%1 cuts the ring: %2,%3 %4x%5 within %6,%7 %8x%9")
                                    .arg(item->metaObject()->className())
                                    .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                                    .arg(clip.x()).arg(clip.y()).arg(clip.width()).arg(clip.height())));
        }
        f.screen.savePng(QStringLiteral("friends-row-ring"));
    }

    // Tab goes through the page in the order it reads: the filter chips
    // above the friends come before their rows.
    void tabReachesTheFiltersBeforeTheRows()
    {
        Fixture f;
        QVERIFY(f.openWith(QJsonArray{pal("l", "Léa"), pal("m", "Max")}));
        QStringList reached;
        for (int i = 0; i < 40 && !reached.contains(QStringLiteral("friendKeys_m")); ++i) {
            QTest::keyClick(&f.screen.view(), Qt::Key_Tab);
            auto *item = f.screen.view().activeFocusItem();
            reached.append(item ? item->objectName() : QString());
        }
        const auto firstOf = [&](const QString &prefix) {
            for (int i = 0; i < reached.size(); ++i) {
                if (reached.at(i).startsWith(prefix))
                    return i;
            }
            return -1;
        };
        QVERIFY2(firstOf("chip_") >= 0 && firstOf("chip_") < firstOf("friendKeys_"), qPrintable(reached.join(' ')));
        QVERIFY2(firstOf("friendSearchField") < firstOf("chip_"), qPrintable(reached.join(' ')));
    }

    // A change of the list springs the rows that come and go, and keeps the
    // row of every friend who stays.
    void listChangesSpringTheirRows_data()
    {
        QTest::addColumn<QJsonArray>("before");
        QTest::addColumn<QJsonArray>("after");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("entering");
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<QString>("staying");

        const auto lea = pal("l", "Léa");
        const auto max = pal("m", "Max");
        const auto olga = pal("o", "Olga", "offline");
        QTest::newRow("a friend added") << QJsonArray{lea} << QJsonArray{lea, max} << QString() << "m" << QString() << "l";
        QTest::newRow("a friend added above") << QJsonArray{max} << QJsonArray{lea, max} << QString() << "l" << QString() << "m";
        QTest::newRow("a friend gone from the server") << QJsonArray{lea, max} << QJsonArray{max} << QString() << QString() << "l" << "m";
        QTest::newRow("filtered out") << QJsonArray{lea, olga} << QJsonArray() << "online" << QString() << "o" << "l";
    }

    void listChangesSpringTheirRows()
    {
        QFETCH(QJsonArray, before);
        QFETCH(QJsonArray, after);
        QFETCH(QString, chip);
        QFETCH(QString, entering);
        QFETCH(QString, leaving);
        QFETCH(QString, staying);
        Fixture f;
        f.social({{"friends", before}});
        QVERIFY(f.open());
        const auto slotOf = [&](const QString &id) -> QQuickItem * {
            auto *row = f.screen.find<QQuickItem>("friendRow_" + id);
            return row ? row->parentItem() : nullptr;
        };
        const QPointer<QQuickItem> kept = slotOf(staying);
        QVERIFY(kept);
        const QPointer<QQuickItem> gone = leaving.isEmpty() ? nullptr : slotOf(leaving);
        QVERIFY(leaving.isEmpty() || gone);

        if (chip.isEmpty())
            f.social({{"friends", after}});
        else
            QVERIFY(f.screen.tap("chip_" + chip));

        if (!entering.isEmpty()) {
            QTRY_VERIFY(slotOf(entering) && slotOf(entering)->opacity() < 1.0);
            QTRY_COMPARE(slotOf(entering)->opacity(), 1.0);
        }
        if (!leaving.isEmpty()) {
            QTRY_VERIFY(gone && gone->opacity() < 1.0);
            QTRY_VERIFY(!gone);
        }
        QCOMPARE(slotOf(staying), kept.data());
        QTRY_COMPARE(kept->opacity(), 1.0);
    }

    // Friends change status while the list shows: rows take their new
    // places without ever lying over each other or leaving a hole, and the
    // row under the pointer stays under it.
    void statusChangesKeepRowsApartAndThePointedRowInPlace_data()
    {
        QTest::addColumn<int>("pointedIndex");
        QTest::addColumn<QJsonObject>("kinds");

        QTest::newRow("friends above the pointer go offline")
            << 15 << QJsonObject{{"f10", "offline"}, {"f11", "offline"}, {"f12", "offline"}};
        QTest::newRow("friends below the pointer start playing") << 15 << QJsonObject{{"f18", "playing"}, {"f19", "playing"}};
        QTest::newRow("a friend out of sight comes into it") << 3 << QJsonObject{{"f50", "playing"}};
        QTest::newRow("a friend above the pointer goes") << 15 << QJsonObject{{"f10", "gone"}};
        QJsonObject tenOnline;
        for (int i = 40; i < 50; ++i)
            tenOnline.insert(QStringLiteral("f%1").arg(i), "online");
        QTest::newRow("ten friends below come online over an offline pointed friend") << 30 << tenOnline;
    }

    void statusChangesKeepRowsApartAndThePointedRowInPlace()
    {
        QFETCH(int, pointedIndex);
        QFETCH(QJsonObject, kinds);
        Fixture f;
        f.social({{"friends", crowd()}});
        QVERIFY(f.open());
        QVERIFY(f.entered());
        auto *list = f.screen.find<QQuickItem>("friendListView");
        const QString pointed = QStringLiteral("f%1").arg(pointedIndex, 2, 10, QChar('0'));
        auto *row = f.pointAt(pointedIndex, pointed);
        QVERIFY(row);
        const auto placeInList = [&] { return row->parentItem()->y() - list->property("originY").toReal(); };
        const qreal before = placeInList();

        RowWatch watch(f.screen.view(), f.screen.find<QQuickItem>("friendsScroll"), list, row);
        f.social({{"friends", crowd(kinds)}});
        QTest::qWait(1500);

        QVERIFY2(watch.frames > 10, qPrintable(QString::number(watch.frames)));
        QCOMPARE(watch.pointedFrames, watch.frames);
        QVERIFY2(watch.faults.isEmpty(), qPrintable(watch.faults.join("; ")));
        // Within the page's rounding of its scroll to whole pixels.
        QVERIFY2(watch.drift < 1, qPrintable(QString::number(watch.drift)));
        // The pointed row did change its place in the list.
        row = f.screen.find<QQuickItem>("friendRow_" + pointed);
        QVERIFY(row);
        QVERIFY(std::abs(placeInList() - before) > 10);
        f.screen.savePng("friends-after-status-changes");
    }

    // The friend under the resting pointer changes in place; her move
    // elsewhere in the list, or out of it, waits until the pointer leaves
    // her row (or the page hides). Then the rows before her hold their
    // places on screen at every frame, she goes without the page, and the
    // row after her comes up into her place. A friend no longer a friend
    // goes at once, the same way.
    void aMovedFriendGoesOnceThePointerLeavesHer_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("pointedIndex");
        QTest::addColumn<QStringList>("holding");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("leaving");

        const QStringList amis{"a09", "a10", "a11"};
        QTest::newRow("online to offline, forty rows down; pointer to the row above")
            << QString() << "online" << "offline" << 12 << amis << "z00" << "row above";
        QTest::newRow("offline to online, forty rows up; pointer off the page")
            << QString() << "offline" << "online" << 54 << QStringList{"l27", "l28", "l29"} << "n00" << "page";
        QTest::newRow("online to playing, to the top; pointer to the row above")
            << QString() << "online" << "playing" << 12 << amis << "z00" << "row above";
        QTest::newRow("online filter, offline: out of the list; pointer off the page")
            << "online" << "online" << "offline" << 12 << amis << "z00" << "page";
        QTest::newRow("online to offline; page hidden and shown")
            << QString() << "online" << "offline" << 12 << amis << "z00" << "hidden";
        QTest::newRow("no longer a friend: out of the list at once")
            << QString() << "online" << "gone" << 12 << amis << "z00" << QString();
    }

    void aMovedFriendGoesOnceThePointerLeavesHer()
    {
        QFETCH(QString, chip);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, pointedIndex);
        QFETCH(QStringList, holding);
        QFETCH(QString, next);
        QFETCH(QString, leaving);
        Fixture f;
        QVERIFY(f.openWith(louiseCrowd(before)));
        auto *list = f.screen.find<QQuickItem>("friendListView");
        auto *scroll = f.screen.find<QQuickItem>("friendsScroll");
        if (!chip.isEmpty()) {
            QVERIFY(f.screen.tap("chip_" + chip));
            // Until the rows filtered out have faded and left their places.
            QTRY_COMPARE(list->property("fullHeight").toReal() + 1, list->property("count").toInt() * 71.0);
        }
        auto *row = f.pointAt(pointedIndex, QStringLiteral("louise"));
        QVERIFY(row);
        const qreal pointedAt = row->mapToScene(QPointF(0, 0)).y();
        const QPoint at = row->mapToScene(QPointF(row->width() / 3, row->height() / 2)).toPoint();

        std::optional<ScreenPlaces> places;
        if (leaving.isEmpty()) {
            places.emplace(f.screen, holding);
            f.social({{"friends", louiseCrowd(after)}});
        } else {
            // While the pointer rests on her, her row stays under it and shows
            // her new status.
            PointedWatch watch(f.screen, QStringLiteral("louise"), at);
            f.social({{"friends", louiseCrowd(after)}});
            f.screen.view().grabWindow();
            watch.look();
            QVERIFY(rowsSettle(scroll, list));
            watch.look();
            QVERIFY2(watch.faults.isEmpty(), qPrintable(watch.faults.join("; ")));
            QCOMPARE(f.screen.find<QQuickItem>("friendRow_louise")->property("reachable").toBool(), after != u"offline");

            if (leaving == u"hidden") {
                const auto shown = rowsInSight(scroll, list);
                f.screen.root()->setVisible(false);
                QTRY_COMPARE(f.screen.countAlive("friendRow_"), 0);
                f.screen.root()->setVisible(true);
                QTRY_VERIFY(f.screen.find<QQuickItem>("friendRow_" + next));
                QVERIFY(rowsSettle(scroll, list));
                const auto again = rowsInSight(scroll, list);
                for (const auto &id : holding)
                    QCOMPARE(again.value(id, qQNaN()), shown.value(id));
            } else {
                places.emplace(f.screen, holding);
                if (leaving == u"row above")
                    QVERIFY(f.restOn(holding.last()));
                else
                    QTest::mouseMove(&f.screen.view(), QPoint(-40, -40));
            }
        }
        if (places) {
            // The first frame drawn after the change, whenever the window's
            // own frames fall.
            f.screen.view().grabWindow();
            places->sample();
            // Longer than a glide the page would make.
            QTest::qWait(2000);
            QVERIFY2(places->frames > 0, qPrintable(QString::number(places->frames)));
            QVERIFY2(places->faults.isEmpty(), qPrintable(places->faults.join("; ")));
            // Where they were at every frame, within the page's rounding of
            // its scroll to whole pixels.
            QVERIFY2(places->drift < 1, qPrintable(QString::number(places->drift)));
        }
        QVERIFY(!scroll->property("moving").toBool());
        row = f.screen.find<QQuickItem>("friendRow_louise");
        QVERIFY(!row || !row->isVisible() || std::abs(row->mapToScene(QPointF(0, 0)).y() - pointedAt) > 35);
        auto *nextRow = f.screen.find<QQuickItem>("friendRow_" + next);
        QVERIFY(nextRow);
        QCOMPARE(nextRow->mapToScene(QPointF(0, 0)).y(), pointedAt);
        f.screen.savePng("friends-moved-" + QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("[ ,:;]+"), "-"));        if (leaving == u"row above") {
            // The pointer moves on up: the friend now under it is the one held.
            const QString above = holding.at(holding.size() - 2);
            QVERIFY(f.restOn(above));
            QCOMPARE(f.screen.root()->findChild<FriendsPage *>()->held(), above);
        }
    }

    // The friend the reader rests on goes and comes back, time and again,
    // or the page is read again after a reconnection, first with every
    // friend offline and then as it was: the page ends where it was, and
    // so do the rows in sight. Without a pointer over the list, the row at
    // the page's top edge is the one the reader keeps.
    void anOffAndOnLeavesThePageWhereItWas_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QJsonArray>("off");

        const QJsonArray louiseOff = louiseCrowd("offline");
        QJsonArray everyoneOff;
        for (const auto &value : louiseOff) {
            QJsonObject f = value.toObject();
            f.insert("status", QJsonObject{{"kind", "offline"}});
            everyoneOff.append(f);
        }
        QTest::newRow("in the middle") << QString() << "middle" << louiseOff;
        QTest::newRow("first in sight") << QString() << "first" << louiseOff;
        QTest::newRow("last in sight") << QString() << "last" << louiseOff;
        QTest::newRow("no pointer, at the page's top edge") << QString() << "top" << louiseOff;
        QTest::newRow("online filter, in the middle") << "online" << "middle" << louiseOff;
        QTest::newRow("online filter, first in sight") << "online" << "first" << louiseOff;
        QTest::newRow("everyone offline, then the same rows") << QString() << "middle" << everyoneOff;
        QTest::newRow("the same rows") << QString() << "middle" << louiseCrowd("online");
    }

    void anOffAndOnLeavesThePageWhereItWas()
    {
        QFETCH(QString, chip);
        QFETCH(QString, place);
        QFETCH(QJsonArray, off);
        Fixture f;
        const QJsonArray on = louiseCrowd("online");
        f.social({{"friends", on}});
        QVERIFY(f.open());
        QVERIFY(f.entered());
        auto *list = f.screen.find<QQuickItem>("friendListView");
        auto *scroll = f.screen.find<QQuickItem>("friendsScroll");
        if (!chip.isEmpty()) {
            QVERIFY(f.screen.tap("chip_" + chip));
            QTRY_COMPARE(list->property("fullHeight").toReal() + 1, list->property("count").toInt() * 71.0);
        }
        const qreal header = f.screen.find<QQuickItem>("filterHeader")->height();
        const qreal middleAt = place == u"first" ? header + 40
            : place == u"last"                   ? scroll->height() - 20
            : place == u"top"                    ? 20
                                                 : -1;
        QVERIFY(f.pointAt(12, QStringLiteral("louise"), middleAt));
        if (place == u"top") {
            QTest::mouseMove(&f.screen.view(), QPoint(-40, -40));
            f.screen.view().grabWindow();
        }
        // The page laid out after the scroll that brought her under the
        // pointer: a row it scrolled away may still stand in sight until then.
        QVERIFY(rowsSettle(scroll, list));
        const qreal contentY = scroll->property("contentY").toReal();
        const auto before = rowsInSight(scroll, list);
        QVERIFY2(before.contains("louise") && before.size() > 4, qPrintable(QStringList(before.keys()).join(' ')));

        for (int cycle = 1; cycle <= 2; ++cycle) {
            for (const auto &friends : {off, on}) {
                f.social({{"friends", friends}});
                QVERIFY(rowsSettle(scroll, list));
            }
            f.screen.view().grabWindow();
            QVERIFY2(scroll->property("contentY").toReal() == contentY,
                     qPrintable(QStringLiteral("cycle %1: the page at %2, was at %3")
                                    .arg(cycle).arg(scroll->property("contentY").toReal()).arg(contentY)));
            const auto after = rowsInSight(scroll, list);
            const auto listed = [](const QHash<QString, qreal> &rows) {
                QStringList out;
                for (auto it = rows.cbegin(); it != rows.cend(); ++it)
                    out.append(QStringLiteral("%1 at %2").arg(it.key()).arg(it.value()));
                out.sort();
                return out.join(", ");
            };
            QVERIFY2(after.size() == before.size(), qPrintable(listed(before) + " / " + listed(after)));
            for (auto it = before.cbegin(); it != before.cend(); ++it) {
                QVERIFY2(after.contains(it.key()) && std::abs(after.value(it.key()) - it.value()) < 0.5,
                         qPrintable(QStringLiteral("cycle %1: %2 at %3, was at %4")
                                        .arg(cycle).arg(it.key()).arg(after.value(it.key(), qQNaN())).arg(it.value())));
            }
        }
        f.screen.savePng("friends-off-and-on-" + QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("[ ,':]+"), "-"));
    }

    // The friend under the resting pointer goes and comes back, time and
    // again, while friends above her may change too: at every look her row
    // lies under the pointer, showing what changed of her, and the page ends
    // where it was.
    void aRestingPointerKeepsItsFriendThroughOffAndOn_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("pointed");
        QTest::addColumn<int>("pointedIndex");
        QTest::addColumn<QJsonArray>("off");

        QTest::newRow("in the middle") << "middle" << "louise" << 12 << louiseCrowd("offline");
        QTest::newRow("last in sight") << "last" << "louise" << 12 << louiseCrowd("offline");
        // Four friends start playing above her: the page scrolls down.
        QJsonArray playingAbove = louiseCrowd("online");
        for (int i = 0; i < playingAbove.size(); ++i) {
            QJsonObject f = playingAbove.at(i).toObject();
            const QString id = f.value("id").toString();
            if (id == u"a00" || QStringList{"l00", "l01", "l02", "l03"}.contains(id)) {
                f.insert("status", QJsonObject{{"kind", id == u"a00" ? "offline" : "playing"}});
                playingAbove.replace(i, f);
            }
        }
        QTest::newRow("first row, page at its top") << "top" << "a00" << 0 << playingAbove;
        QJsonArray online = louiseCrowd("online");
        for (int i = 0; i < online.size(); ++i) {
            QJsonObject f = online.at(i).toObject();
            if (QStringList{"n08", "l05"}.contains(f.value("id").toString())) {
                f.insert("status", QJsonObject{{"kind", "online"}});
                online.replace(i, f);
            }
        }
        QTest::newRow("near the list's end, page at its end") << "end" << "n08" << 63 << online;
    }

    void aRestingPointerKeepsItsFriendThroughOffAndOn()
    {
        QFETCH(QString, place);
        QFETCH(QString, pointed);
        QFETCH(int, pointedIndex);
        QFETCH(QJsonArray, off);
        Fixture f;
        const QJsonArray on = louiseCrowd("online");
        QVERIFY(f.openWith(on));
        auto *list = f.screen.find<QQuickItem>("friendListView");
        auto *scroll = f.screen.find<QQuickItem>("friendsScroll");
        if (place == u"top" || place == u"end") {
            const qreal top = scroll->property("originY").toReal();
            scroll->setProperty("contentY", place == u"top" ? top
                                : top + scroll->property("contentHeight").toReal() - scroll->height());
        } else {
            QVERIFY(f.pointAt(pointedIndex, pointed, place == u"last" ? scroll->height() - 20 : -1));
        }
        QVERIFY(rowsSettle(scroll, list));
        const auto at = f.restOn(pointed);
        QVERIFY(at);
        const qreal contentY = scroll->property("contentY").toReal();
        const bool reachable = f.screen.find<QQuickItem>("friendRow_" + pointed)->property("reachable").toBool();

        PointedWatch watch(f.screen, pointed, *at);
        for (int cycle = 1; cycle <= 2; ++cycle) {
            for (const auto &friends : {off, on}) {
                f.social({{"friends", friends}});
                f.screen.view().grabWindow();
                watch.look();
                QVERIFY(rowsSettle(scroll, list));
                watch.look();
                QVERIFY2(watch.faults.isEmpty(), qPrintable(watch.faults.join("; ")));
                // Her row shows what changed of her.
                QCOMPARE(f.screen.find<QQuickItem>("friendRow_" + pointed)->property("reachable").toBool(),
                         friends == on ? reachable : !reachable);
                if (cycle == 1 && friends == off)
                    f.screen.savePng("friends-resting-pointer-held-" + QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("[ ,':]+"), "-"));
            }
            QCOMPARE(scroll->property("contentY").toReal(), contentY);
        }
        QVERIFY2(watch.looks > 10, qPrintable(QString::number(watch.looks)));
        f.screen.savePng("friends-resting-pointer-" + QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("[ ,':]+"), "-"));
    }

    // A page that shows every friend, at its end or less than a row short of
    // it: the friends listed after the one under the resting pointer come
    // online one by one. The page cannot scroll the row it would take to keep
    // her, so the list keeps its order: at every look her row lies under the
    // pointer. Once the pointer leaves, the order catches up; a friend no
    // longer a friend goes even while it rests.
    void aShortPageNearItsEndKeepsItsOrderUnderTheRestingPointer_data()
    {
        QTest::addColumn<int>("shortOfEnd");
        QTest::newRow("at its end") << 0;
        QTest::newRow("12 px short of its end") << 12;
    }

    void aShortPageNearItsEndKeepsItsOrderUnderTheRestingPointer()
    {
        QFETCH(int, shortOfEnd);
        Fixture f;
        const auto nine = [](const QStringList &online, const QStringList &gone = {}) {
            QJsonArray out;
            for (const auto &[id, name] : QList<std::pair<QString, QString>>{
                     {"ana", "Ana"}, {"bea", "Bea"}, {"cleo", "Cléo"}, {"dan", "Dan"}, {"eva", "Eva"},
                     {"fanny", "Fanny"}, {"gus", "Gus"}, {"hugo", "Hugo"}, {"ivan", "Ivan"}}) {
                if (!gone.contains(id))
                    out.append(pal(id, name, online.contains(id) ? "online" : "offline"));
            }
            return out;
        };
        QStringList online{"ana", "bea", "cleo", "dan", "eva"};
        QVERIFY(f.openWith(nine(online)));
        auto *list = f.screen.find<QQuickItem>("friendListView");
        auto *scroll = f.screen.find<QQuickItem>("friendsScroll");
        QCOMPARE(list->property("count").toInt(), 9);
        const qreal top = scroll->property("originY").toReal();
        const qreal end = top + scroll->property("contentHeight").toReal() - scroll->height();
        QVERIFY2(end - top > shortOfEnd, qPrintable(QString::number(end - top)));
        scroll->setProperty("contentY", end - shortOfEnd);
        QVERIFY(rowsSettle(scroll, list));
        QCOMPARE(scroll->property("contentY").toReal(), end - shortOfEnd);
        const auto at = f.restOn(QStringLiteral("fanny"));
        QVERIFY(at);
        const auto rowY = [&](const QString &id) {
            auto *row = f.screen.find<QQuickItem>("friendRow_" + id);
            return row ? row->mapToScene(QPointF(0, 0)).y() : qQNaN();
        };

        PointedWatch watch(f.screen, QStringLiteral("fanny"), *at);
        for (const QString id : {"gus", "hugo", "ivan"}) {
            online.append(id);
            f.social({{"friends", nine(online)}});
            f.screen.view().grabWindow();
            watch.look();
            QVERIFY(rowsSettle(scroll, list));
            watch.look();
            QVERIFY2(watch.faults.isEmpty(), qPrintable(id + ": " + watch.faults.join("; ")));
            // His row shows him online where it stands, after hers.
            QVERIFY(f.screen.find<QQuickItem>("friendRow_" + id)->property("reachable").toBool());
            QVERIFY(rowY(id) > rowY("fanny"));
        }
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
        f.screen.savePng("friends-short-page-order-waits-" + tag);

        QTest::mouseMove(&f.screen.view(), QPoint(-40, -40));
        QVERIFY(rowsSettle(scroll, list));
        for (const QString id : {"gus", "hugo", "ivan"})
            QVERIFY2(rowY(id) < rowY("fanny"), qPrintable(id));
        f.screen.savePng("friends-short-page-order-caught-up-" + tag);

        const auto again = f.restOn(QStringLiteral("fanny"));
        QVERIFY(again);
        f.social({{"friends", nine(online, {"ana"})}});
        QVERIFY(rowsSettle(scroll, list));
        QCOMPARE(list->property("count").toInt(), 8);
        QTRY_VERIFY(!f.screen.find<QQuickItem>("friendRow_ana"));
    }

    // The reader turns the wheel with the pointer resting: the rows pass
    // under it, and once the page stops, the row then under the pointer is
    // the one that holds its place. The friend it rested on before goes when
    // she changes, without taking the page back to her.
    void aWheelTurnedUnderTheRestingPointerLetsHerGo()
    {
        Fixture f;
        QVERIFY(f.openWith(louiseCrowd("online")));
        auto *list = f.screen.find<QQuickItem>("friendListView");
        auto *scroll = f.screen.find<QQuickItem>("friendsScroll");
        auto *row = f.pointAt(12, QStringLiteral("louise"));
        QVERIFY(row);
        const QPoint at = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
        // Scrolled out of sight, her row is let go.
        const qreal rowHeight = row->height();
        QTest::mouseMove(&f.screen.view(), at);
        const qreal before = scroll->property("contentY").toReal();
        f.screen.wheel(row, QPoint(0, -360));
        QTRY_VERIFY(scroll->property("contentY").toReal() > before + 100 && !scroll->property("moving").toBool());
        QVERIFY(rowsSettle(scroll, list));
        const auto shown = rowsInSight(scroll, list);
        QString under;
        for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
            if (it.value() <= at.y() && at.y() < it.value() + rowHeight)
                under = it.key();
        }
        QVERIFY2(!under.isEmpty() && under != u"louise", qPrintable(under));

        PointedWatch watch(f.screen, under, at);
        f.social({{"friends", louiseCrowd("offline")}});
        QVERIFY(rowsSettle(scroll, list));
        watch.look();
        QVERIFY2(watch.faults.isEmpty(), qPrintable(watch.faults.join("; ")));
        row = f.screen.find<QQuickItem>("friendRow_louise");
        QVERIFY(!row || !row->isVisible() || !row->contains(row->mapFromScene(at)));
    }

    // A crowded minute: of 120 friends, many change status at each reload,
    // the one under the resting pointer among them, reloads falling while
    // rows still move. At every look the page lies within its ends and her
    // row under the pointer wherever the ends allow, and everywhere with the
    // page at its end, where the order waits; once every status is back, so
    // is the page.
    void aCrowdedMinuteKeepsThePointedFriendAndThePage_data()
    {
        QTest::addColumn<bool>("atEnd");
        QTest::newRow("in the middle") << false;
        QTest::newRow("page at its end") << true;
    }

    void aCrowdedMinuteKeepsThePointedFriendAndThePage()
    {
        QFETCH(bool, atEnd);
        Fixture f;
        const QStringList kinds{"online", "playing", "offline"};
        const auto crowd120 = [](const QHash<QString, QString> &changed) {
            QJsonArray out;
            for (int i = 0; i < 120; ++i) {
                const QString id = QStringLiteral("c%1").arg(i, 3, 10, QChar('0'));
                const QString base = i % 5 == 0 ? QStringLiteral("online") : QStringLiteral("offline");
                out.append(pal(id, QStringLiteral("Ami %1").arg(i, 3, 10, QChar('0')), changed.value(id, base)));
            }
            return out;
        };
        QVERIFY(f.openWith(crowd120({})));
        auto *list = f.screen.find<QQuickItem>("friendListView");
        auto *scroll = f.screen.find<QQuickItem>("friendsScroll");
        // Online, the 13th of 24: "Ami 060"; at the end, offline, the
        // eighth row from the last: "Ami 111".
        const QString pointed = atEnd ? QStringLiteral("c111") : QStringLiteral("c060");
        if (atEnd) {
            scroll->setProperty("contentY", scroll->property("originY").toReal()
                                                + scroll->property("contentHeight").toReal() - scroll->height());
        } else {
            QVERIFY(f.pointAt(12, pointed));
        }
        QVERIFY(rowsSettle(scroll, list));
        const auto at = f.restOn(pointed);
        QVERIFY(at);
        const qreal contentY = scroll->property("contentY").toReal();

        PointedWatch watch(f.screen, pointed, *at, !atEnd);
        QRandomGenerator random(2026);
        for (int reload = 0; reload < 30; ++reload) {
            QHash<QString, QString> changed;
            for (int n = 0; n < 40; ++n)
                changed.insert(QStringLiteral("c%1").arg(random.bounded(120), 3, 10, QChar('0')), kinds.at(random.bounded(3)));
            changed.insert(pointed, kinds.at(1 + reload % 2));
            f.social({{"friends", crowd120(changed)}});
            f.screen.view().grabWindow();
            watch.look();
            QTest::qWait(random.bounded(30, 400));
        }
        f.social({{"friends", crowd120({})}});
        QVERIFY(rowsSettle(scroll, list));
        watch.look();
        QVERIFY2(watch.faults.isEmpty(), qPrintable(watch.faults.join("; ")));
        QVERIFY2(watch.looks > 30, qPrintable(QString::number(watch.looks)));
        QCOMPARE(scroll->property("contentY").toReal(), contentY);
        auto *row = f.screen.find<QQuickItem>("friendRow_" + pointed);
        QVERIFY(row && row->contains(row->mapFromScene(*at)));
        f.screen.savePng(atEnd ? "friends-crowded-minute-at-end" : "friends-crowded-minute");
    }

    // A crowded account, the page at its end and the pointer resting on a
    // friend near it: 99 friends come online, some twenty at a reload, the
    // reloads falling while rows still move. The page cannot scroll down to
    // keep her, so the order waits: at every look her row lies under the
    // pointer. Once the pointer leaves, the order catches up.
    void aCrowdedPageAtItsEndKeepsThePointedFriendWhileManyComeOnline()
    {
        Fixture f;
        const auto crowd120 = [](int online) {
            QJsonArray out;
            for (int i = 0; i < 120; ++i) {
                const QString id = QStringLiteral("c%1").arg(i, 3, 10, QChar('0'));
                // Every seventh friend in turn, the pointed one left offline.
                const bool on = i != 111 && (i * 7) % 120 < online;
                out.append(pal(id, QStringLiteral("Ami %1").arg(i, 3, 10, QChar('0')), on ? "online" : "offline"));
            }
            return out;
        };
        QVERIFY(f.openWith(crowd120(0)));
        auto *list = f.screen.find<QQuickItem>("friendListView");
        auto *scroll = f.screen.find<QQuickItem>("friendsScroll");
        const qreal end = scroll->property("originY").toReal() + scroll->property("contentHeight").toReal() - scroll->height();
        scroll->setProperty("contentY", end);
        QVERIFY(rowsSettle(scroll, list));
        const QString pointed = QStringLiteral("c111");
        const auto at = f.restOn(pointed);
        QVERIFY(at);

        PointedWatch watch(f.screen, pointed, *at);
        for (int online = 20; online <= 100; online += 20) {
            f.social({{"friends", crowd120(online)}});
            f.screen.view().grabWindow();
            watch.look();
            QTest::qWait(300);
        }
        QVERIFY(rowsSettle(scroll, list));
        watch.look();
        QVERIFY2(watch.faults.isEmpty(), qPrintable(watch.faults.join("; ")));
        QVERIFY2(watch.looks > 10, qPrintable(QString::number(watch.looks)));
        f.screen.savePng("friends-crowded-end-order-waits");

        auto *page = f.screen.root()->findChild<FriendsPage *>();
        QCOMPARE(page->friends()->indexOf(pointed), 111);
        QTest::mouseMove(&f.screen.view(), QPoint(-40, -40));
        QVERIFY(rowsSettle(scroll, list));
        // After the 99 friends online.
        QVERIFY2(page->friends()->indexOf(pointed) >= 99, qPrintable(QString::number(page->friends()->indexOf(pointed))));
    }

    // Forty friends online, forty suggestions or forty friends found, their
    // row making the cards past its edge over the frames to come, when all
    // go at once: the row leaves without a card still asked for by a place
    // it no longer has.
    void aRowLeavesWhileItsCardsAreStillMade_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("online strip") << QStringLiteral("onlineStrip");
        QTest::newRow("suggestions") << QStringLiteral("suggestionRow");
        QTest::newRow("friends found") << QStringLiteral("friendResultRows");
    }

    void aRowLeavesWhileItsCardsAreStillMade()
    {
        QFETCH(QString, row);
        Fixture f;
        HeldIncubation held;
        f.screen.engine().setIncubationController(&held);
        const bool strip = row == u"onlineStrip";
        const bool suggestions = row == u"suggestionRow";
        const auto forty = [&](bool shown) {
            QJsonArray friends;
            QJsonArray people;
            for (int i = 0; i < 40; ++i) {
                const QString id = QStringLiteral("c%1").arg(i);
                const QString name = QStringLiteral("Ami %1").arg(i);
                friends.append(pal(id, name, shown && strip ? "online" : "offline"));
                if (shown && suggestions)
                    people.append(wire::person("s" + id, name));
            }
            return QJsonObject{{"friends", friends}, {"suggestions", people}};
        };
        f.social(forty(true));
        QVERIFY(f.open());
        auto *page = f.screen.root()->findChild<FriendsPage *>();
        if (!strip && !suggestions)
            page->setQuery(QStringLiteral("Ami"));
        auto *view = f.screen.find<QQuickItem>(row);
        QVERIFY(view);
        if (auto *inner = view->property("view").value<QQuickItem *>())
            view = inner;
        QTRY_VERIFY(view->isVisible() && view->property("count").toInt() == 40);
        f.screen.view().grabWindow();
        if (strip || suggestions)
            f.social(forty(false));
        else
            page->setQuery({});
        QTRY_VERIFY(!view->isVisible());
        // What was still on its way is made, as the next frames would.
        held.incubateFor(1000);
    }

    // The search's friends, the page scrolled into them and the pointer
    // resting on one: a friend listed above her is no longer one. Her row
    // stays under the pointer, the page taking off the row above.
    void aRemovalAboveThePointedFriendInTheSearchKeepsHer()
    {
        Fixture f;
        QVERIFY(f.openWith(crowd()));
        QVERIFY(f.screen.typeInto(QStringLiteral("friendSearchField"), QStringLiteral("Ami")));
        auto *results = f.screen.find<QQuickItem>("friendResultRows");
        QVERIFY(results);
        QTRY_COMPARE(results->property("view").value<QQuickItem *>()->property("count").toInt(), 50);
        auto *scroll = f.screen.find<QQuickItem>("friendsScroll");
        auto *content = scroll->property("contentItem").value<QQuickItem *>();
        const qreal top = results->mapToItem(content, QPointF(0, 0)).y();
        scroll->setProperty("contentY", std::round(top + 20.5 * 71 - scroll->height() / 2));
        QTRY_VERIFY(f.screen.find<QQuickItem>("friendResult_f20"));
        f.screen.view().grabWindow();
        auto *row = f.screen.find<QQuickItem>("friendResult_f20");
        const QPoint at = row->mapToScene(QPointF(row->width() / 3, row->height() / 2)).toPoint();
        QTest::mouseMove(&f.screen.view(), at + QPoint(0, 20));
        QTest::mouseMove(&f.screen.view(), at);
        f.screen.view().grabWindow();
        const qreal contentY = scroll->property("contentY").toReal();

        PointedWatch watch(f.screen, QStringLiteral("f20"), at, false, QStringLiteral("friendResult_"));
        f.social({{"friends", crowd({{"f05", "gone"}})}});
        f.screen.view().grabWindow();
        watch.look();
        QTest::qWait(500);
        watch.look();
        QVERIFY2(watch.faults.isEmpty(), qPrintable(watch.faults.join("; ")));
        QVERIFY(!f.screen.find<QQuickItem>("friendResult_f05"));
        QCOMPARE(scroll->property("contentY").toReal(), contentY - 71);
    }

    // The pointer rests on a friend while the page is at its top, as it
    // usually is, or deep in the list, which the filter makes shorter than
    // the page below her; a filter chosen by the keyboard applies at once.
    void aFilterChosenByKeysAppliesUnderTheRestingPointer_data()
    {
        QTest::addColumn<int>("pointedIndex");
        QTest::addColumn<QString>("pointed");
        QTest::newRow("page at its top") << -1 << "a00";
        QTest::newRow("deep in the list") << 24 << "z11";
    }

    void aFilterChosenByKeysAppliesUnderTheRestingPointer()
    {
        QFETCH(int, pointedIndex);
        QFETCH(QString, pointed);
        Fixture f;
        QVERIFY(f.openWith(louiseCrowd("online")));
        auto *list = f.screen.find<QQuickItem>("friendListView");
        auto *scroll = f.screen.find<QQuickItem>("friendsScroll");
        if (pointedIndex < 0) {
            QCOMPARE(scroll->property("contentY").toReal(), scroll->property("originY").toReal());
            QVERIFY(f.restOn(pointed));
        } else {
            QVERIFY(f.pointAt(pointedIndex, pointed));
        }
        auto *page = f.screen.root()->findChild<FriendsPage *>();
        QCOMPARE(page->held(), pointed);
        QVERIFY(f.screen.tabTo(QStringLiteral("chip_online")));
        QTest::keyClick(&f.screen.view(), Qt::Key_Space);
        QCOMPARE(page->filter(), QStringLiteral("online"));
        QCOMPARE(page->friends()->rowCount(), 25);
        QVERIFY(rowsSettle(scroll, list));
        QCOMPARE(list->property("count").toInt(), 25);
        QVERIFY(!f.screen.find<QQuickItem>("friendRow_l00"));
    }

    // Once the reader moves the pointer, the place a friend left (no longer
    // a friend) is no longer theirs: when she comes back, the row under the
    // pointer then stays where it is.
    void aPlaceLeftIsForgottenOnceThePointerMoves()
    {
        Fixture f;
        f.social({{"friends", louiseCrowd("online")}});
        QVERIFY(f.open());
        QVERIFY(f.entered());
        auto *row = f.pointAt(12, QStringLiteral("louise"));
        QVERIFY(row);
        const QPoint at = row->mapToScene(QPointF(row->width() / 3, row->height() / 2)).toPoint() + QPoint(0, 5);
        auto *list = f.screen.find<QQuickItem>("friendListView");
        auto *scroll = f.screen.find<QQuickItem>("friendsScroll");
        f.social({{"friends", louiseCrowd("gone")}});
        QVERIFY(rowsSettle(scroll, list));
        QTest::mouseMove(&f.screen.view(), at);
        f.screen.view().grabWindow();
        auto *next = f.screen.find<QQuickItem>("friendRow_z00");
        QVERIFY(next);
        const qreal nextAt = next->mapToScene(QPointF(0, 0)).y();
        QVERIFY(next->contains(next->mapFromScene(at)));

        f.social({{"friends", louiseCrowd("online")}});
        QVERIFY(rowsSettle(scroll, list));
        QCOMPARE(next->mapToScene(QPointF(0, 0)).y(), nextAt);
    }

    // A glide (a turn of the wheel, a flick) goes on while friends above the
    // pointer leave: the page takes off their rows and glides on.
    void aGlideGoesOnWhileRowsAboveThePointerLeave()
    {
        Fixture f;
        // Long enough for the glide to end before the page does.
        QJsonArray many;
        for (int i = 0; i < 150; ++i)
            many.append(pal(QStringLiteral("f%1").arg(i, 3, 10, QChar('0')), QStringLiteral("Ami %1").arg(i, 3, 10, QChar('0'))));
        f.social({{"friends", many}});
        QVERIFY(f.open());
        QVERIFY(f.entered());
        auto *scroll = f.screen.find<QQuickItem>("friendsScroll");
        auto *row = f.pointAt(15, QStringLiteral("f015"));
        QVERIFY(row);
        const qreal start = scroll->property("contentY").toReal();
        const qreal pitch = row->height() + 1;
        const auto glide = [&](const std::function<void()> &meanwhile) {
            scroll->setProperty("contentY", start);
            f.screen.view().grabWindow();
            QMetaObject::invokeMethod(scroll, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -2000));
            QTest::qWait(150);
            meanwhile();
            if (!QTest::qWaitFor([&] { return !scroll->property("moving").toBool(); }, 20000))
                return qreal(-1);
            return scroll->property("contentY").toReal() - start;
        };

        const qreal plain = glide([] {});
        QVERIFY2(plain > 8 * pitch, qPrintable(QString::number(plain)));
        const qreal leaving = glide([&] {
            QVERIFY(scroll->property("flickingVertically").toBool());
            QJsonArray fewer = many;
            for (int gone = 0; gone < 3; ++gone)
                fewer.removeAt(10);
            f.social({{"friends", fewer}});
        });
        // The glide goes on at the page's own measure of its speed, which
        // lags behind a glide that slows, the more so as frames are slow.
        QVERIFY2(std::abs(leaving - (plain - 3 * pitch)) < pitch,
                 qPrintable(QStringLiteral("%1 px, then %2 px with three rows gone").arg(plain).arg(leaving)));
    }

    // A page at its very top stays at its top while a block above the list
    // comes and goes: its header is never clipped.
    void aPageAtItsTopStaysThere_data()
    {
        QTest::addColumn<bool>("pointing");
        QTest::newRow("pointer on the friend") << true;
        QTest::newRow("pointer away") << false;
    }

    void aPageAtItsTopStaysThere()
    {
        QFETCH(bool, pointing);
        Fixture f;
        f.social({{"friends", QJsonArray{pal("l", "Léa")}}});
        QVERIFY(f.open());
        QVERIFY(f.entered());
        auto *scroll = f.screen.find<QQuickItem>("friendsScroll");
        auto *row = f.screen.find<QQuickItem>("friendRow_l");
        QVERIFY(row);
        const QPoint at = row->mapToScene(QPointF(row->width() / 3, row->height() / 2)).toPoint();
        QTest::mouseMove(&f.screen.view(), at + QPoint(0, 20));
        QTest::mouseMove(&f.screen.view(), pointing ? at : QPoint(-40, -40));
        const qreal top = scroll->property("originY").toReal();
        QCOMPARE(scroll->property("contentY").toReal(), top);

        // Every frame drawn shows the page at its top.
        qreal farthest = 0;
        QObject context;
        QObject::connect(&f.screen.view(), &QQuickWindow::afterAnimating, &context, [&] {
            farthest = std::max(farthest, std::abs(scroll->property("contentY").toReal() - top));
        });
        for (const char *kind : {"offline", "online", "offline", "online"}) {
            f.social({{"friends", QJsonArray{pal("l", "Léa", kind)}}});
            QTRY_COMPARE(f.shows("onlineStrip"), QByteArray(kind) == "online");
            QTest::qWait(700);
        }
        QCOMPARE(farthest, 0.0);
        QCOMPARE(scroll->property("contentY").toReal(), top);
    }

    // A block that appears above the rows being read leaves the row under
    // the pointer where it is on screen.
    void blockAboveKeepsThePointedRowInPlace_data()
    {
        QTest::addColumn<QJsonObject>("social");
        QTest::addColumn<QString>("block");
        QTest::addColumn<int>("pointedIndex");
        QTest::addColumn<bool>("pointing");

        const QJsonObject suggestions{{"suggestions", QJsonArray{wire::person("s", "Sam"), wire::person("t", "Tom")}}};
        const QJsonObject requests{{"requests", QJsonArray{wire::person("a", "Ana")}}, {"requestCount", 1}};
        QTest::newRow("suggestions, list read") << suggestions << "suggestions" << 15 << true;
        QTest::newRow("requests banner, list read") << requests << "requestsBanner" << 15 << true;
        QTest::newRow("suggestions, list's first rows") << suggestions << "suggestions" << 0 << true;
        // Without a pointer, the rows in sight stay where they are.
        QTest::newRow("suggestions, list read, pointer gone") << suggestions << "suggestions" << 15 << false;
    }

    void blockAboveKeepsThePointedRowInPlace()
    {
        QFETCH(QJsonObject, social);
        QFETCH(QString, block);
        QFETCH(int, pointedIndex);
        QFETCH(bool, pointing);
        Fixture f;
        f.social({{"friends", crowd()}});
        QVERIFY(f.open());
        QVERIFY(f.entered());
        QVERIFY(!f.shows(block));
        const QString pointed = QStringLiteral("f%1").arg(pointedIndex, 2, 10, QChar('0'));
        auto *row = f.pointAt(pointedIndex, pointed);
        QVERIFY(row);
        if (!pointing) {
            QTest::mouseMove(&f.screen.view(), QPoint(-40, -40));
            f.screen.view().grabWindow();
        }
        auto *list = f.screen.find<QQuickItem>("friendListView");
        auto *content = f.screen.find<QQuickItem>("friendsScroll")->property("contentItem").value<QQuickItem *>();
        const qreal listTop = list->parentItem()->mapToItem(content, QPointF(0, 0)).y();

        RowWatch watch(f.screen.view(), f.screen.find<QQuickItem>("friendsScroll"), list, row);
        social.insert("friends", crowd());
        f.social(social);
        QTRY_VERIFY(f.shows(block));
        QTest::qWait(1200);

        // At least the frame that shows the block; a block that springs in
        // draws many.
        QVERIFY2(watch.frames > 0, qPrintable(QString::number(watch.frames)));
        QCOMPARE(watch.pointedFrames, watch.frames);
        // Within the page's rounding of its scroll to whole pixels.
        QVERIFY2(watch.drift < 1, qPrintable(QString::number(watch.drift)));
        QVERIFY(watch.faults.isEmpty());
        // The block did push the list down the page.
        QVERIFY(list->parentItem()->mapToItem(content, QPointF(0, 0)).y() > listTop + 50);
    }

    // A crowded account: the friend list makes the rows the page shows and
    // those scrolled to as they come; a hidden tab keeps no row at all.
    void crowdedListMakesOnlyTheRowsInSight()
    {
        Fixture f;
        QJsonArray many;
        for (int i = 0; i < 150; ++i) {
            const QString n = QStringLiteral("%1").arg(i, 3, 10, QChar('0'));
            // The first ten are online, so they lead the list and the strip.
            many.append(pal("f" + n, "Ami " + n, i < 10 ? QStringLiteral("online") : QStringLiteral("offline")));
        }
        f.social({{"friends", many}});
        QVERIFY(f.open());
        auto *scroll = f.screen.find<QQuickItem>("friendsScroll");
        auto *list = f.screen.find<QQuickItem>("friendListView");
        QVERIFY(scroll && list);
        QTRY_VERIFY(f.screen.find<QQuickItem>("friendRow_f000"));
        // Rows are placed once the tab's entrance has ended.
        QTRY_COMPARE(f.screen.find<QQuickItem>("friendsEntrance")->childItems().first()->opacity(), 1.0);
        const qreal pitch = f.screen.find<QQuickItem>("friendRow_f000")->height() + 1;
        const int inSight = int(std::ceil((scroll->height() + 2 * list->property("cacheBuffer").toReal()) / pitch)) + 2;
        QVERIFY2(f.screen.countAlive("friendRow_") <= inSight, qPrintable(QString::number(f.screen.countAlive("friendRow_"))));
        // The card is as tall as the whole list, hairlines included.
        QCOMPARE(list->parentItem()->height(), 150 * pitch - 1);

        auto *content = scroll->property("contentItem").value<QQuickItem *>();
        const qreal listTop = list->parentItem()->mapToItem(content, QPointF(0, 0)).y();
        scroll->setProperty("contentY", listTop + 120 * pitch - 200);
        QTRY_VERIFY(f.screen.find<QQuickItem>("friendRow_f120"));
        const qreal shownAt = f.screen.find<QQuickItem>("friendRow_f120")->mapToItem(scroll, QPointF(0, 0)).y();
        QVERIFY2(shownAt >= 0 && shownAt + pitch <= scroll->height(), qPrintable(QString::number(shownAt)));
        QVERIFY(f.screen.countAlive("friendRow_") <= inSight);
        QVERIFY(!f.screen.find<QQuickItem>("friendRow_f000"));
        f.screen.savePng(QStringLiteral("friends-crowded-scrolled"));

        QVERIFY(f.screen.countAlive("strip_") > 0);
        f.screen.root()->setVisible(false);
        QTRY_COMPARE(f.screen.countAlive("friendRow_"), 0);
        QCOMPARE(f.screen.countAlive("strip_"), 0);

        // Shown again, the page is where it was.
        const qreal scrolled = scroll->property("contentY").toReal();
        f.screen.root()->setVisible(true);
        QTRY_VERIFY(f.screen.find<QQuickItem>("friendRow_f120"));
        QCOMPARE(scroll->property("contentY").toReal(), scrolled);
        const qreal again = f.screen.find<QQuickItem>("friendRow_f120")->mapToItem(scroll, QPointF(0, 0)).y();
        QVERIFY2(again >= 0 && again + pitch <= scroll->height(), qPrintable(QString::number(again)));
    }

    void aLongPseudoStaysInItsRow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<bool>("cut");
        for (const char *kind : {"friend online", "friend offline", "favourite friend", "friend found", "player found",
                                 "online strip", "suggestion"}) {
            QTest::addRow("%s, short", kind) << kind << QStringLiteral("Zoé") << false;
            QTest::addRow("%s, twenty letters that fit", kind) << kind << QStringLiteral("lililililililililili") << false;
            QTest::addRow("%s, twenty wide letters", kind) << kind << QStringLiteral("WWWWWWWWWWWWWWWWWWWW") << true;
        }
    }

    // A pseudo in each kind of row of the friends page stays inside its row,
    // clear of the row's buttons and star: whole when it fits, cut with an
    // ellipsis when it is wider.
    void aLongPseudoStaysInItsRow()
    {
        QFETCH(QString, kind);
        QFETCH(QString, pseudo);
        QFETCH(bool, cut);
        Fixture f;
        const bool found = kind.endsWith(u"found");
        QJsonObject social;
        if (kind == u"suggestion")
            social.insert("suggestions", QJsonArray{wire::person("p", pseudo)});
        else if (kind != u"player found")
            social.insert("friends", QJsonArray{pal("p", pseudo, kind == u"friend offline" ? "offline" : "online")});
        f.social(social);
        if (kind == u"favourite friend")
            f.h.store->setFavorites({QStringLiteral("p")});
        const QString query = pseudo.left(2);
        QJsonObject person = wire::person("p", pseudo);
        person.insert("isFriend", false);
        person.insert("requested", false);
        f.h.reply("GET users/search?q=" + query,
                  QJsonObject{{"results", kind == u"player found" ? QJsonArray{person} : QJsonArray{}}});
        QVERIFY(f.open());
        QVERIFY(f.entered());
        if (found) {
            QVERIFY(f.screen.typeInto(QStringLiteral("friendSearchField"), query));
            f.h.clock.advance(FriendsPage::searchDelayMs);
        }

        const QString rowName = kind == u"player found" ? "personRow_p"
            : kind == u"friend found"                   ? "friendResult_p"
            : kind == u"online strip"                   ? "strip_p"
            : kind == u"suggestion"                     ? "suggestion_p"
                                                        : "friendRow_p";
        QTRY_VERIFY(f.shows(rowName));
        f.screen.view().grabWindow();
        auto *row = f.screen.find<QQuickItem>(rowName);
        const auto sceneRect = [](QQuickItem *item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        const QRectF rowBox = sceneRect(row);
        const char *nameObject = kind == u"player found" ? "personName"
            : kind == u"online strip"                    ? "stripName"
            : kind == u"suggestion"                      ? "suggestionName"
                                                         : "friendName";
        auto *name = Fixture::within(row, QString::fromLatin1(nameObject));
        QVERIFY(name);
        QCOMPARE(name->property("text").toString(), pseudo);

        // The room the row leaves its name: its padding, then the button or
        // the row's edge on the right, each 14 px away.
        qreal left = rowBox.left();
        qreal right = rowBox.right();
        if (kind == u"suggestion") {
            left += 10;
            right -= 10;
        } else if (kind != u"online strip") {
            left += 16 + 60;
            right -= 16;
            auto *button = Fixture::within(row, kind == u"player found" ? "addPerson_p" : "inviteToggle");
            if (button && button->isVisible())
                right = sceneRect(button).left() - 14;
        }
        const QRectF box = sceneRect(name);
        const qreal drawnWidth = name->property("contentWidth").toReal();
        QVERIFY2(box.left() >= left - 0.5 && box.right() <= right + 0.5 && drawnWidth <= box.width() + 0.5,
                 qPrintable(QStringLiteral("%1 wide drawn in %2 to %3, room %4 to %5")
                                .arg(drawnWidth).arg(box.left()).arg(box.right()).arg(left).arg(right)));
        QCOMPARE(name->property("truncated").toBool(), cut);
        if (kind == u"favourite friend") {
            auto *star = Fixture::within(row, QStringLiteral("favoriteStar"));
            QVERIFY(star && star->isVisible());
            const QRectF starBox = sceneRect(star);
            QVERIFY2(starBox.left() >= box.right() && starBox.right() <= right + 0.5,
                     qPrintable(QStringLiteral("star from %1 to %2").arg(starBox.left()).arg(starBox.right())));
        }
        f.screen.savePng("friends-pseudo-" + QString::fromLatin1(QTest::currentDataTag()).replace(", ", "-").replace(' ', '-'));
    }

    void cardRefreshTurnsAStrangerIntoAFriend()
    {
        Fixture f;
        f.social({{"suggestions", QJsonArray{wire::person("s", "Sam")}}});
        f.h.server.holdNext();
        QVERIFY(f.open());
        f.h.server.requests.clear();
        auto *host = f.screen.find<QObject>("playerCardSheet");
        QMetaObject::invokeMethod(f.screen.root(), "openCard",
                                  Q_ARG(QVariant, QVariant::fromValue(f.h.store->suggestions().first())));
        QTRY_VERIFY(host->property("opened").toBool());
        QVERIFY(f.shows("cardRequest"));
        QVERIFY(!f.shows("cardMessage"));
        f.screen.tap(f.screen.find<QQuickItem>("cardRequest"));
        QTRY_COMPARE(f.text("cardRequestText"), QStringLiteral("Demande envoyée"));
        f.screen.savePng(QStringLiteral("friends-card-sent"));
        QTRY_VERIFY(f.h.server.holding());
        f.h.server.answerHeld(200, QJsonDocument(QJsonObject{{"id", "s"}, {"name", "Sam"}, {"level", 5}, {"games", 3},
                                                            {"wins", 2}, {"favorite", "quizrush"}, {"isFriend", true},
                                                            {"mutual", 2}}).toJson());
        QTRY_VERIFY(f.shows("cardMessage"));
        QVERIFY(!f.shows("cardRequest"));
        QCOMPARE(f.text("stat_Réussite"), QStringLiteral("66 %"));
        QVERIFY(f.shows("favoriteGame"));
        f.screen.savePng(QStringLiteral("friends-card-friend"));
    }

    // A last-seen time and the activity preview follow the clock while the
    // page shows, with no request to the server.
    void timesFollowTheClockWhileThePageShows()
    {
        Fixture f;
        const QString at = wire::iso(f.h.clock.currentDateTime());
        QJsonObject gone = wire::friendDto("o", "Olga");
        gone.insert("status", QJsonObject{{"kind", "offline"}, {"lastSeen", at}});
        const QJsonObject entry{{"id", "e1"}, {"name", "Olga"}, {"text", "a rejoint Velmorra"}, {"symbol", "trophy"},
                                {"date", at}, {"reactions", 0}, {"reacted", false}};
        f.social({{"friends", QJsonArray{gone}}, {"feed", QJsonArray{entry}}});
        QVERIFY(f.open());
        QTRY_VERIFY(f.shows("friendStatus"));
        QVERIFY(f.shows("feedTime"));
        QCOMPARE(f.text("friendStatus"), QStringLiteral("Hors ligne · à l'instant"));
        QCOMPARE(f.text("feedTime"), QStringLiteral("à l'instant"));
        f.h.server.requests.clear();
        f.h.clock.advance(41 * 60 * 1000);
        QCOMPARE(f.text("friendStatus"), QStringLiteral("Hors ligne · il y a 41 min"));
        QCOMPARE(f.text("feedTime"), QStringLiteral("il y a 41 min"));
        QVERIFY(f.h.server.requests.isEmpty());
    }

    void requestTimesFollowTheClock_data()
    {
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("received") << false << "requestDetail" << "2 en commun · 5 min" << "2 en commun · 45 min";
        QTest::newRow("sent") << true << "sentLine" << "Envoyée il y a 5 min" << "Envoyée il y a 45 min";
    }
    // A request's age follows the clock while the page shows.
    void requestTimesFollowTheClock()
    {
        QFETCH(bool, sent);
        QFETCH(QString, line);
        Fixture f;
        QJsonObject person = wire::person("p", "Ana");
        person.insert("date", wire::iso(f.h.clock.currentDateTime().addSecs(-5 * 60)));
        if (sent)
            f.social({{"sentRequests", QJsonArray{"p"}}});
        f.h.reply("GET friends/requests", QJsonObject{{"received", sent ? QJsonArray{} : QJsonArray{person}},
                                                      {"sent", sent ? QJsonArray{person} : QJsonArray{}}});
        QVERIFY(f.open(QStringLiteral("games/friends/FriendRequestsView.qml")));
        QTRY_VERIFY(f.shows(line));
        QTEST(f.text(line), "before");
        f.h.clock.advance(40 * 60 * 1000);
        QTEST(f.text(line), "after");
    }

    void acceptingRemovesTheRowAndHidesTheMenu()
    {
        Fixture f;
        const QJsonArray two{wire::person("a", "Ana"), wire::person("b", "Bob")};
        f.h.reply("GET friends/requests", QJsonObject{{"received", two}, {"sent", QJsonArray{}}});
        f.h.reply("POST friends/requests/a/accept", QJsonObject{});
        QVERIFY(f.open(QStringLiteral("games/friends/FriendRequestsView.qml")));
        QTRY_VERIFY(f.screen.find<QQuickItem>("requestRow_a"));
        QTRY_VERIFY(f.shows("requestsMenuButton"));
        f.screen.savePng(QStringLiteral("friends-requests-received"));
        QVERIFY(f.screen.tap(QStringLiteral("accept_a")));
        QTRY_VERIFY(!f.screen.find<QQuickItem>("requestRow_a"));
        QVERIFY(!f.shows("requestsMenuButton"));
        QCOMPARE(f.driver.feedbacks, QList<Feedback>{Feedback::notificationSuccess});
        QVERIFY(f.h.store->isFriend("a"));
    }

    void declineAllCountsAndToasts()
    {
        Fixture f;
        const QJsonArray three{wire::person("a", "Ana"), wire::person("b", "Bob"), wire::person("c", "Cid")};
        f.h.reply("GET friends/requests", QJsonObject{{"received", three}, {"sent", QJsonArray{}}});
        f.h.reply("POST friends/requests/decline-all", QJsonObject{});
        QVERIFY(f.open(QStringLiteral("games/friends/FriendRequestsView.qml")));
        QTRY_VERIFY(f.shows("requestsMenuButton"));
        f.screen.tap(f.screen.find<QQuickItem>("requestsMenuButton"));
        QTRY_VERIFY(f.screen.find<QObject>("requestsMenu")->property("opened").toBool());
        f.screen.tap(f.screen.find<QQuickItem>("declineAllItem"));
        auto *dialog = f.screen.find<QObject>("confirmDeclineAll");
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("confirmText").toString(), QStringLiteral("Tout ignorer (3)"));
        QVERIFY(f.tapIn("confirmDeclineAll", "confirmButton"));
        QTRY_VERIFY(f.shows("requestsEmptyText"));
        QCOMPARE(f.text("requestsEmptyText"), QStringLiteral("Aucune demande en attente."));
        QTRY_COMPARE(f.h.store->toast().value_or(QString()), QStringLiteral("3 demandes ignorées."));
    }

    void sentTabOpensWhenOnlySentRequestsAreKnown()
    {
        Fixture f;
        f.social({{"sentRequests", QJsonArray{"s"}}});
        f.h.reply("GET friends/requests",
                  QJsonObject{{"received", QJsonArray{}}, {"sent", QJsonArray{wire::person("s", "Sam")}}});
        QVERIFY(f.open(QStringLiteral("games/friends/FriendRequestsView.qml")));
        QTRY_VERIFY(f.screen.find<QQuickItem>("sentRow_s"));
        QCOMPARE(f.text("sentLine"), QStringLiteral("En attente"));
        f.screen.savePng(QStringLiteral("friends-requests-sent"));
    }

    void searchResultsThenAReportWithItsReason()
    {
        Fixture f;
        f.social({{"friends", QJsonArray{pal("b", "Bob")}}});
        f.h.reply("GET users/search?q=bo",
                  QJsonObject{{"results", QJsonArray{QJsonObject{{"id", "p"}, {"name", "Boris"}, {"mutual", 1}, {"isFriend", false}, {"requested", false}}}}});
        f.h.reply("POST reports", QJsonObject{});
        QVERIFY(f.open());
        QVERIFY(f.screen.typeInto(QStringLiteral("friendSearchField"), QStringLiteral("bo")));
        QTRY_VERIFY(f.shows("searchResults"));
        QVERIFY(!f.shows("overview"));
        f.h.clock.advance(250);
        QTRY_VERIFY(f.screen.find<QQuickItem>("personRow_p"));
        f.screen.savePng(QStringLiteral("friends-search"));

        QMetaObject::invokeMethod(f.screen.root(), "openCard",
                                  Q_ARG(QVariant, QVariant::fromValue(f.h.store->searchResults().first())));
        QTRY_VERIFY(f.screen.find<QObject>("playerCardSheet")->property("opened").toBool());
        f.screen.tap(f.screen.find<QQuickItem>("cardMenuButton"));
        QTRY_VERIFY(f.screen.find<QObject>("cardMenu")->property("opened").toBool());
        f.screen.tap(f.screen.find<QQuickItem>("cardReport"));
        auto *dialog = f.screen.find<QObject>("reportDialog");
        QTRY_VERIFY(dialog->property("opened").toBool());
        f.screen.savePng(QStringLiteral("friends-report-dialog"));
        QVERIFY(f.tapIn("reportDialog", "action_1"));
        QTRY_COMPARE(f.h.store->toast().value_or(QString()),
                     QStringLiteral("Merci. Le signalement de Boris sera examiné par l'équipe."));
        QCOMPARE(QJsonDocument::fromJson(f.h.requestsTo("POST", "reports").first().body).object(),
                 (QJsonObject{{"userId", "p"}, {"reason", "Triche"}}));
    }

    void activitySheetListsTheWholeFeed()
    {
        Fixture f;
        QJsonArray feed;
        for (int i = 0; i < 4; ++i) {
            feed.append(QJsonObject{{"id", QString::number(i)}, {"name", "Zoé_42"}, {"text", "a gagné une partie de Quiz Rush"},
                                    {"symbol", "trophy"}, {"date", wire::iso(f.h.clock.currentDateTime().addSecs(-600 * i))},
                                    {"reactions", i}, {"reacted", i == 1}});
        }
        f.social({{"feed", feed}});
        QVERIFY(f.open());
        QVERIFY(f.shows("seeAllActivity"));
        QVERIFY(f.screen.tap(QStringLiteral("seeAllActivity")));
        QTRY_VERIFY(f.screen.find<QObject>("activitySheet")->property("opened").toBool());
        QCOMPARE(f.driver.feedbacks, QList<Feedback>{Feedback::selection});
        f.screen.savePng(QStringLiteral("friends-activity"));
    }

    // A long feed of sentences of one line and of several: the page knows
    // its length from the start and keeps it, whichever rows are made; every
    // row lies at one place on the page, right under the one before it, as
    // tall as its sentence needs.
    void longActivityFeedKeepsItsLength()
    {
        Fixture f;
        QJsonArray feed;
        for (int i = 0; i < 120; ++i) {
            const QString text = i % 3 == 0 ? QStringLiteral("a gagné une partie de Quiz Rush avec un score record, après une "
                                                              "remontée folle dans les toutes dernières secondes du match")
                : i % 3 == 1 ? QStringLiteral("a rejoint Velmorra")
                             : QStringLiteral("a débloqué le badge « Maître des énigmes » en enchaînant dix bonnes réponses");
            feed.append(QJsonObject{{"id", QString::number(i)}, {"name", "Zoé_42"}, {"text", text}, {"symbol", "trophy"},
                                    {"date", wire::iso(f.h.clock.currentDateTime().addSecs(-600 * i))},
                                    {"reactions", i % 4}, {"reacted", i % 5 == 0}});
        }
        f.social({{"feed", feed}});
        QVERIFY(f.open());
        QVERIFY(f.screen.tap(QStringLiteral("seeAllActivity")));
        QTRY_VERIFY(f.screen.find<QObject>("activitySheet")->property("opened").toBool());
        QTRY_VERIFY(f.shows("feed_0"));
        auto *scroll = f.screen.find<QQuickItem>("activityScroll");
        QVERIFY(scroll);
        f.screen.view().grabWindow();
        const qreal length = scroll->property("contentHeight").toReal();

        QStringList names;
        for (int i = 0; i < 120; ++i)
            names.append("feed_" + QString::number(i));
        const PageWalk walk = walkPage(f.screen, scroll, names,
                                       [](QQuickItem *row, qreal height, QStringList &faults) {
                                           // The row's own content fills its place, no more, no less.
                                           for (auto *child : row->childItems()) {
                                               if (child->height() == row->height()
                                                   && std::abs(child->implicitHeight() - height) > 0.5)
                                                   faults.append(QStringLiteral("%1 is %2 tall for %3")
                                                                     .arg(row->objectName())
                                                                     .arg(height)
                                                                     .arg(child->implicitHeight()));
                                           }
                                       });
        QVERIFY2(walk.faults.isEmpty(), qPrintable(walk.faults.mid(0, 5).join("; ")));
        QCOMPARE(walk.placed.size(), 120);
        QCOMPARE(walk.shortest, length);
        QCOMPARE(walk.longest, length);
        // Sentences of several lines make taller rows than those of one.
        QVERIFY(walk.placed.value("feed_0").second > walk.placed.value("feed_1").second + 10);
        QVERIFY(walk.placed.value("feed_2").second > walk.placed.value("feed_1").second + 10);
        QCOMPARE(walk.placed.value("feed_1").second, walk.placed.value("feed_4").second);
        // The last row ends where the page says the list ends.
        QCOMPARE(walk.placed.value("feed_119").first + walk.placed.value("feed_119").second, length - 24);
        scroll->setProperty("contentY", length / 2);
        f.screen.savePng(QStringLiteral("friends-activity-long"));
    }

    void aLongPseudoKeepsToOneLineOfItsSentence_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("object");
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<bool>("cut");
        for (const char *place : {"preview", "sheet"}) {
            for (const bool object : {false, true}) {
                const char *role = object ? "object" : "subject";
                QTest::addRow("%s, %s, short", place, role) << place << object << QStringLiteral("Zoé") << false;
                QTest::addRow("%s, %s, twenty letters that fit", place, role)
                    << place << object << QStringLiteral("lililililililililili") << false;
                QTest::addRow("%s, %s, twenty wide letters", place, role)
                    << place << object << QStringLiteral("WWWWWWWWWWWWWWWWWWWW") << true;
            }
        }
    }

    // A pseudo is one word: in an activity sentence it stays whole on a line
    // of the sentence when it fits and ends with an ellipsis when it is
    // wider, never broken over two lines, whether it is the sentence's
    // subject (on its first line, in bold) or its object (after the verb);
    // the rest wraps as before. In the sheet, the row's measured height is
    // the height the row takes.
    void aLongPseudoKeepsToOneLineOfItsSentence()
    {
        QFETCH(QString, place);
        QFETCH(bool, object);
        QFETCH(QString, pseudo);
        QFETCH(bool, cut);
        Fixture f;
        const QString verb = QStringLiteral("est maintenant ami avec ");
        const QString said = verb + (object ? pseudo : QStringLiteral("Léa"));
        const QString subject = object ? QStringLiteral("Lou") : pseudo;
        // The pseudo's entry first, then enough others for the sheet's button.
        QJsonArray feed;
        for (const QString &name : {subject, QStringLiteral("Max"), QStringLiteral("Léo"), QStringLiteral("Noé")})
            feed.append(QJsonObject{{"id", name == subject ? QStringLiteral("p") : name}, {"name", name},
                                    {"text", name == subject ? said : verb + "Léa"}, {"symbol", "person.2"},
                                    {"date", wire::iso(f.h.clock.currentDateTime().addSecs(-600))},
                                    {"reactions", 2}, {"reacted", false}});
        f.social({{"feed", feed}});
        QVERIFY(f.open());
        QTRY_COMPARE(f.screen.find<QQuickItem>("friendsEntrance")->childItems().first()->opacity(), 1.0);
        QTRY_VERIFY(f.shows("feedSentence"));
        QQuickItem *sentence = f.screen.find<QQuickItem>("feedSentence");
        // The preview in sight, for the picture.
        QQuickItem *scroll = sentence;
        while (scroll && !scroll->inherits("QQuickFlickable"))
            scroll = scroll->parentItem();
        QVERIFY(scroll);
        auto *content = scroll->property("contentItem").value<QQuickItem *>();
        scroll->setProperty("contentY", std::max(0.0, sentence->mapToItem(content, QPointF(0, 0)).y() - 300));
        if (place == u"sheet") {
            QVERIFY(f.screen.tap(QStringLiteral("seeAllActivity")));
            QTRY_VERIFY(f.screen.find<QObject>("activitySheet")->property("opened").toBool());
            QTRY_VERIFY(f.shows("feed_p"));
            auto *slot = f.screen.find<QQuickItem>("feed_p");
            sentence = Fixture::within(slot, QStringLiteral("feedSentence"));
            QVERIFY(sentence);
            f.screen.view().grabWindow();
            const QQuickItem *row = slot->childItems().last();
            QVERIFY2(std::abs(slot->height() - row->implicitHeight()) < 0.5,
                     qPrintable(QStringLiteral("placed %1 tall for %2").arg(slot->height()).arg(row->implicitHeight())));
        }
        f.screen.view().grabWindow();

        // The subject is the bold run of the sentence, the object its last word.
        const QString styled = sentence->property("text").toString();
        QVERIFY2(styled.startsWith(u"<b>") && styled.contains("</b> " + verb), qPrintable(styled));
        const QString shownSubject = styled.mid(3, styled.indexOf(u"</b>") - 3);
        const QString shownObject = styled.mid(styled.indexOf("</b> " + verb) + 5 + verb.size());
        const QString shown = object ? shownObject : shownSubject;
        QCOMPARE(object ? shownSubject : shownObject, object ? subject : QStringLiteral("Léa"));
        if (cut)
            QVERIFY2(shown.endsWith(QChar(0x2026)) && pseudo.startsWith(shown.chopped(1)) && shown.size() > 4,
                     qPrintable(shown));
        else
            QCOMPARE(shown, pseudo);
        QFont font = sentence->property("font").value<QFont>();
        if (!object)
            font.setWeight(QFont::Bold);
        const qreal nameWidth = QFontMetricsF(font).horizontalAdvance(shown);
        QVERIFY2(nameWidth <= sentence->width(),
                 qPrintable(QStringLiteral("%1 wide on lines of %2").arg(nameWidth).arg(sentence->width())));
        f.screen.savePng("friends-feed-pseudo-" + QString::fromLatin1(QTest::currentDataTag()).replace(", ", "-").replace(' ', '-'));
    }

    void facebookRowPulsesOnlyAfterAChange()
    {
        Fixture f;
        QVERIFY(f.open(QStringLiteral("games/friends/FacebookProfileRow.qml")));
        QCOMPARE(f.text("facebookDetail"), QStringLiteral("Retrouve tes amis qui jouent déjà"));
        f.h.store->goToFacebookLink();
        f.h.clock.advance(400);
        QTRY_VERIFY(f.screen.find<QQuickItem>("facebookPulse")->opacity() > 0.3);
        f.screen.savePng(QStringLiteral("friends-facebook-pulse"));
    }

    // The row pulses only while someone can see it, and takes up its pulse
    // when seen again.
    void facebookPulseRestsWhileNobodySeesIt()
    {
        Fixture f;
        QVERIFY(f.open(QStringLiteral("games/friends/FacebookProfileRow.qml")));
        f.h.store->goToFacebookLink();
        f.h.clock.advance(400);
        auto *motion = f.screen.find<QObject>("facebookPulseMotion");
        QVERIFY(motion);
        QTRY_VERIFY(motion->property("running").toBool());
        f.screen.root()->setProperty("seen", false);
        QVERIFY(!motion->property("running").toBool());
        f.screen.root()->setProperty("seen", true);
        QVERIFY(motion->property("running").toBool());
    }

    void addSheetSharesTheHandle()
    {
        Fixture f;
        QVERIFY(f.open());
        QVERIFY(f.screen.tap(QStringLiteral("addFriendButton")));
        QTRY_VERIFY(f.screen.find<QObject>("addFriendSheet")->property("opened").toBool());
        f.screen.savePng(QStringLiteral("friends-add-sheet"));
        f.screen.tap(f.screen.find<QQuickItem>("shareLink"));
        QCOMPARE(f.share.texts.size(), 1);
        QVERIFY(f.share.texts.first().startsWith(QStringLiteral("Ajoute-moi sur VELMORRA Games : @")));
        QCOMPARE(f.h.store->toast().value_or(QString()), QStringLiteral("Partagé."));
    }
};

QTEST_MAIN(TestFriendScreens)
#include "tst_friendscreens.moc"
