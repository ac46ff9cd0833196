#include "AwaitTask.h"
#include "QtFrenchTexts.h"
#include "ProfileHarness.h"
#include "ScreenTest.h"
#include "friends/FriendsContext.h"
#include "friends/FriendsQml.h"
#include "hub/HubContext.h"
#include "hub/HubQml.h"
#include "intru/IntruQml.h"
#include "profile/ProfileContext.h"
#include "profile/ProfilePage.h"
#include "profile/ProfileQml.h"
#include "shell/ShellContext.h"
#include "shell/ShellQml.h"
#include "uno/UnoQml.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace velmorra;

namespace {

QJsonObject match(int n, const QString &game, int rank, int xp, const QDateTime &date)
{
    return {{"id", QUuid::createUuidV5(QUuid(), QString::number(n)).toString(QUuid::WithoutBraces)},
            {"gameID", game}, {"date", wire::iso(date)}, {"rank", rank}, {"players", 4}, {"score", 10}, {"xp", xp}};
}

struct Screens {
    ProfileHarness h;
    ShellContext shell;
    HubContext hub;
    FriendsContext friends;
    ProfileContext profile;
    ScreenTest screen;

    Screens()
    {
        h.clock.setCurrentDateTime(QDateTime(QDate(2026, 5, 10), QTime(12, 0), Qt::UTC));
        shell.clock = &h.clock;
        shell.defaults = &h.defaults;
        shell.haptics = &h.haptics;
        shell.avatars = &h.avatars;
        registerShellQml();
        ShellContext::setCurrent(&shell);
        hub.api = h.api.get();
        hub.token = &h.token;
        hub.defaults = &h.defaults;
        hub.clock = &h.clock;
        registerHubQml();
        HubContext::setCurrent(&hub);
        // The game glyphs of the history rows draw the games' covers.
        registerUnoQml();
        registerIntruQml(&h.clock, nullptr);
        registerFriendsQml();
        FriendsContext::setCurrent(&friends);
        profile.auth = h.auth.get();
        profile.avatars = &h.avatars;
        profile.push = &h.push;
        profile.haptics = &h.haptics;
        profile.clock = &h.clock;
        profile.defaults = &h.defaults;
        registerProfileQml();
        ProfileContext::setCurrent(&profile);
    }

    void progress(int xp, int matches)
    {
        QJsonArray history;
        const QDateTime now = h.clock.currentDateTime();
        const QStringList games{"unorush", "quizrush", "intru", "unknown-game"};
        for (int i = 0; i < matches; ++i)
            history.append(match(i, games.at(i % games.size()), i + 1, i * 20, now.addSecs(-3600 * 26 * (i + 1))));
        const QJsonObject progress{{"played", 12},  {"wins", 0},       {"streak", 0},
                                   {"bestStreak", 2}, {"xp", xp},      {"weeklyPoints", 12345},
                                   {"history", history}, {"recentGames", QJsonArray()},
                                   {"bestScores", QJsonObject()}, {"stakeWaitlist", false}};
        h.reply("GET me", QJsonObject{{"account", ProfileHarness::accountJson()}, {"progress", progress}});
        awaitTask(h.store->syncProgress());
    }
    bool open(const QString &file)
    {
        // The tabs show their sections once they are the selected tab.
        h.store->setTab(file.endsWith("RankingView.qml") ? GamesTab::ranking : GamesTab::profile);
        QVariantMap properties{{"store", QVariant::fromValue(static_cast<QObject *>(h.store.get()))}};
        if (file.endsWith("ProfileView.qml"))
            properties.insert("auth", QVariant::fromValue(static_cast<QObject *>(h.auth.get())));
        return screen.load(file, properties);
    }
    QString text(const QString &objectName) const
    {
        auto *item = screen.find(objectName);
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    bool shown(const QString &objectName) const
    {
        auto *item = screen.find(objectName);
        return item && item->isVisible();
    }
};

// The visible items under `from` in the window, `from` included, in the
// order they are drawn.
QList<QQuickItem *> visibleItems(QQuickItem *from)
{
    QList<QQuickItem *> items;
    if (!from || !from->isVisible())
        return items;
    items.append(from);
    for (auto *child : from->childItems())
        items += visibleItems(child);
    return items;
}

QQuickItem *itemNamed(QQuickItem *from, const QString &objectName)
{
    for (auto *item : visibleItems(from))
        if (item->objectName() == objectName)
            return item;
    return nullptr;
}

// Opens the app's own photo library on `folder` from the profile tab's menu;
// its list, or null when it does not show.
QQuickItem *openLibrary(Screens &s, const QString &folder)
{
    if (!s.open("games/profile/ProfileView.qml"))
        return nullptr;
    auto *page = s.screen.root()->findChild<ProfilePage *>();
    if (!page)
        return nullptr;
    page->setNativeFileDialog(false);
    page->setLibraryFolder(QUrl::fromLocalFile(folder));
    page->menuPicked(ProfilePage::pickEntry);
    QQuickItem *list = nullptr;
    QTest::qWaitFor([&] { return (list = itemNamed(s.screen.view().contentItem(), QStringLiteral("photoLibraryList"))); });
    return list;
}

// A JPEG of `image` whose EXIF data says how to turn it upright, as a
// phone's camera writes it: the pixels as the sensor took them and the
// turn in an APP1 segment right after the start of the image.
QByteArray jpegWithOrientation(const QImage &image, quint16 orientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG"))
        return {};
    // A big-endian TIFF header, then one IFD with the single Orientation
    // entry (tag 0x0112, SHORT, count 1) and no next IFD.
    const QByteArray exif = QByteArray("Exif\0\0", 6) + QByteArray("MM\0\x2a\0\0\0\x08", 8) + QByteArray("\0\x01", 2)
                            + QByteArray("\x01\x12\0\x03\0\0\0\x01", 8) + char(orientation >> 8) + char(orientation & 0xff)
                            + QByteArray(2, '\0') + QByteArray(4, '\0');
    const int length = int(exif.size()) + 2;
    const QByteArray app1 = QByteArray("\xff\xe1", 2) + char(length >> 8) + char(length & 0xff) + exif;
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

} // namespace

class TestProfileScreens : public QObject {
    Q_OBJECT

private slots:
    // As the app does before it loads any QML.
    void initTestCase() { QVERIFY(installQtFrenchTexts()); }

    void theTabShowsProgressCompletionAndMatches()
    {
        Screens s;
        s.progress(620, 4);
        QVERIFY(s.open("games/profile/ProfileView.qml"));
        QCOMPARE(s.text("handleLine"), QStringLiteral("@zoe_martin · Niveau 2"));
        QCOMPARE(s.text("xpLine"), QStringLiteral("120 / 500 XP vers le niveau 3"));
        QCOMPARE(s.text("pseudoText"), QStringLiteral("Zoé_Martin"));
        QCOMPARE(s.text("nameLine"), QStringLiteral("Zoé"));
        QTRY_VERIFY(s.shown("completionCard"));
        QCOMPARE(s.text("completionCount"), QStringLiteral("2/7"));
        QCOMPARE(s.screen.find("recentHeader")->property("hasAction").toBool(), true);
        QVERIFY(s.shown("avatarBlock"));
        s.screen.savePng("profile-tab");
    }

    // The latest matches tell their age as of the clock while the tab shows.
    void recentMatchTimeFollowsTheClock()
    {
        Screens s;
        const QDateTime now = s.h.clock.currentDateTime();
        const QJsonObject progress{{"played", 1}, {"wins", 0}, {"streak", 0}, {"bestStreak", 0}, {"xp", 20},
                                   {"weeklyPoints", 0},
                                   {"history", QJsonArray{match(0, "unorush", 1, 20, now.addSecs(-6 * 60))}},
                                   {"recentGames", QJsonArray()}, {"bestScores", QJsonObject()}, {"stakeWaitlist", false}};
        s.h.reply("GET me", QJsonObject{{"account", ProfileHarness::accountJson()}, {"progress", progress}});
        awaitTask(s.h.store->syncProgress());
        QVERIFY(s.open("games/profile/ProfileView.qml"));
        QTRY_VERIFY(s.shown("historyLine"));
        QCOMPARE(s.text("historyLine"), QStringLiteral("4 joueurs · il y a 6 minutes"));
        s.h.clock.advance(30 * 60 * 1000);
        QCOMPARE(s.text("historyLine"), QStringLiteral("4 joueurs · il y a 36 minutes"));
    }

    void recentMatchesKeepThreeAndOpenTheHistory()
    {
        Screens s;
        s.progress(120, 3);
        QVERIFY(s.open("games/profile/ProfileView.qml"));
        QCOMPARE(s.screen.find("recentHeader")->property("hasAction").toBool(), false);
        s.progress(120, 5);
        QCOMPARE(s.screen.find("recentHeader")->property("hasAction").toBool(), true);
        QMetaObject::invokeMethod(s.screen.find("recentHeader"), "action");
        QVERIFY(s.h.store->sheet().has_value());
        QCOMPARE(s.h.store->sheet()->id(), QStringLiteral("history"));
    }

    void thePathPushesAndPopsThePages()
    {
        Screens s;
        s.h.pushPlatform.answer = PushAuthorization::denied;
        s.h.push.setEnabled(true);
        QTRY_VERIFY(s.h.push.hasProblem());
        QVERIFY(s.open("games/profile/ProfileView.qml"));
        QVERIFY(s.screen.tap("profileSettingsButton"));
        QCOMPARE(s.h.store->profilePath(), QList<ProfileRoute>{ProfileRoute::settings});
        QTRY_VERIFY(s.shown("settingsSheet"));
        QTRY_VERIFY(s.shown("pushProblem"));
        QCOMPARE(s.text("pageTitle"), QStringLiteral("Réglages"));
        QTest::qWait(500); // the push's slide
        s.screen.savePng("profile-settings");
        QMetaObject::invokeMethod(s.screen.find("settingsPage"), "back");
        QTRY_VERIFY(s.h.store->profilePath().isEmpty());
        s.h.store->setProfilePath({ProfileRoute::personalInfo});
        QTRY_VERIFY(s.shown("personalInfoSheet"));
        s.screen.savePng("profile-personal-info");
    }

    void thePhotoMenuAndTheCrop()
    {
        Screens s;
        QVERIFY(s.open("games/profile/ProfileView.qml"));
        QVERIFY(s.screen.tap("cameraBadge"));
        auto *menu = s.screen.find<QObject>("photoMenu");
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        s.screen.savePng("profile-photo-menu");

        auto *page = s.screen.root()->findChild<ProfilePage *>();
        QVERIFY(page);
        // Where the platform has a file dialog, the library entry opens it
        // (Qt's stand-in for it needs the folder-list module installed).
        page->setNativeFileDialog(true);
        page->menuPicked(ProfilePage::pickEntry);
        auto *dialog = s.screen.root()->findChild<QObject *>("photoFileDialog");
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("visible").toBool());
        QMetaObject::invokeMethod(dialog, "reject");
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QImage photo(4000, 3000, QImage::Format_RGB32);
        photo.fill(QColor(40, 120, 160));
        page->loadImage(photo);
        QTRY_VERIFY(s.shown("photoCropView"));
        QCOMPARE(s.screen.find("cropSquare")->width(), 340.0);
        s.screen.savePng("profile-crop");
        QVERIFY(s.screen.tap("cropCancel"));
        QTRY_VERIFY(!page->cropping());

        // Escape cancels the crop, and the next photo is cropped again.
        page->loadImage(photo);
        QTRY_VERIFY(s.shown("photoCropView"));
        QTest::keyClick(&s.screen.view(), Qt::Key_Escape);
        QTRY_VERIFY(!page->cropping());
        page->loadImage(photo);
        QTRY_VERIFY(s.shown("photoCropView"));
        QTest::keyClick(&s.screen.view(), Qt::Key_Escape);
        QTRY_VERIFY(!page->cropping());

        // Escape closes the camera as its cancel button does.
        auto *camera = s.screen.root()->findChild<QObject *>("cameraCover");
        QVERIFY(camera);
        // As the menu does where a camera exists.
        emit page->cameraRequested();
        QTRY_VERIFY(camera->property("opened").toBool());
        // Its page is read at this first opening, with the camera's module.
        QVERIFY(s.screen.root()->findChild<QObject *>("cameraPage"));
        QTest::keyClick(&s.screen.view(), Qt::Key_Escape);
        QTRY_VERIFY(!camera->property("visible").toBool());
    }

    // The library entry opens the platform's file dialog where there is one,
    // and our own library where there is none; Escape closes the library.
    void theLibraryIsThePlatformsDialogOnlyWhereItHasOne_data()
    {
        QTest::addColumn<bool>("native");
        QTest::newRow("native dialog") << true;
        QTest::newRow("no native dialog") << false;
    }
    void theLibraryIsThePlatformsDialogOnlyWhereItHasOne()
    {
        QFETCH(bool, native);
        Screens s;
        QVERIFY(s.open("games/profile/ProfileView.qml"));
        auto *page = s.screen.root()->findChild<ProfilePage *>();
        auto *library = s.screen.find<QObject>("libraryCover");
        QVERIFY(page && library);
        page->setNativeFileDialog(native);
        page->menuPicked(ProfilePage::pickEntry);
        // The dialog is made only where it opens.
        auto *dialog = s.screen.root()->findChild<QObject *>("photoFileDialog");
        QCOMPARE(dialog != nullptr, native);
        QTRY_VERIFY((dialog && dialog->property("visible").toBool()) || library->property("opened").toBool());
        QCOMPARE(library->property("visible").toBool(), !native);
        QCOMPARE(library->property("visible").toBool(), !native);
        if (native) {
            QVERIFY(dialog->property("visible").toBool());
            QMetaObject::invokeMethod(dialog, "reject");
            QTRY_VERIFY(!dialog->property("visible").toBool());
        } else {
            QTest::keyClick(&s.screen.view(), Qt::Key_Escape);
            QTRY_VERIFY(!library->property("visible").toBool());
            QVERIFY(!page->cropping());
        }
    }

    // Without a native dialog, the library is our own: inside the window, in
    // French, each row's texts apart; folders first and photos newest first,
    // a folder opens and the back button goes up; a photo goes to the crop.
    void theLibraryDialogIsFrenchAndInsideTheWindow()
    {
        // A camera roll as a phone fills it: long generated names, large
        // photos of several days, a folder, and a file that is no image.
        QTemporaryDir roll;
        QVERIFY(roll.isValid());
        const auto at = [](int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(18, 42)); };
        const QList<QPair<QString, QDateTime>> photos{{"Photo de profil.jpeg", at(2025, 12, 24)},
                                                      {"IMG_20260509_184210.jpg", at(2026, 5, 9)},
                                                      {"Vacances à Biarritz.heic", at(2026, 3, 15)},
                                                      {"Capture d’écran 2026-05-01 à 18.42.10.png", at(2026, 5, 1)},
                                                      {"notes.txt", at(2026, 5, 10)}};
        QImage sample(3000, 2000, QImage::Format_RGB32);
        sample.fill(QColor(200, 120, 60));
        for (const auto &[name, time] : photos) {
            // Qt reads no HEIF here: that photo is not listed.
            if (!name.endsWith(".heic") && !name.endsWith(".txt")) {
                QVERIFY(sample.save(roll.filePath(name)));
            } else {
                QFile file(roll.filePath(name));
                QVERIFY(file.open(QIODevice::WriteOnly));
                QVERIFY(file.resize(812345));
            }
            QFile file(roll.filePath(name));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
        }
        QVERIFY(QDir(roll.path()).mkdir(QStringLiteral("Anniversaire")));
        QVERIFY(sample.save(roll.filePath(QStringLiteral("Anniversaire/gâteau.JPG"))));

        Screens s;
        auto *list = openLibrary(s, roll.path());
        QVERIFY(list);
        auto *page = s.screen.root()->findChild<ProfilePage *>();
        auto *window = s.screen.view().contentItem();
        QTRY_COMPARE(list->property("count").toInt(), 4);
        // The thumbnails, read off the interface thread.
        const auto thumbnailsShown = [&] {
            int ready = 0;
            for (auto *item : visibleItems(list))
                ready += item->inherits("QQuickImage") && item->property("status").toInt() == 1;
            return ready;
        };
        QTRY_COMPARE(thumbnailsShown(), 3);
        s.screen.savePng("profile-photo-library");

        auto *cover = s.screen.find("photoLibraryPage");
        QVERIFY(cover);
        const QRectF shown = cover->mapRectToScene(QRectF(0, 0, cover->width(), cover->height()));
        QCOMPARE(shown, QRectF(0, 0, 393, 852));
        QCOMPARE(s.text("photoLibraryTitle"), QStringLiteral("Choisir dans la pellicule"));
        QCOMPARE(s.text("photoLibraryFolder"), QDir(roll.path()).dirName());
        QVERIFY(s.shown("photoLibraryUp"));

        // Each row's texts, in the order they are drawn: name, then date
        // (or "Dossier"), then a folder's chevron.
        const auto rowTexts = [&](int row, QList<QRectF> *rects = nullptr) {
            QStringList texts;
            auto *delegate = itemNamed(window, QStringLiteral("photoLibraryRow%1").arg(row));
            if (!delegate)
                return texts;
            for (auto *item : visibleItems(delegate)) {
                if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty()) {
                    texts << item->property("text").toString();
                    if (rects)
                        *rects << item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                }
            }
            return texts;
        };
        const QList<QStringList> expected{{"Anniversaire", "Dossier"},
                                          {"IMG_20260509_184210.jpg", "9 mai 2026"},
                                          {"Capture d’écran 2026-05-01 à 18.42.10.png", "1 mai 2026"},
                                          {"Photo de profil.jpeg", "24 décembre 2025"}};
        for (int row = 0; row < expected.size(); ++row) {
            QList<QRectF> rects;
            const QStringList texts = rowTexts(row, &rects);
            QCOMPARE(texts.mid(0, 2), expected[row]);
            for (int i = 0; i < rects.size(); ++i) {
                QVERIFY2(QRectF(0, 0, 393, 852).contains(rects[i]), qPrintable(texts[i]));
                for (int j = i + 1; j < rects.size(); ++j)
                    QVERIFY2(!rects[i].intersects(rects[j]), qPrintable(texts[i] + " / " + texts[j]));
            }
        }

        // Into the folder and back up.
        auto *folder = itemNamed(window, QStringLiteral("photoLibraryRow0"));
        QVERIFY(folder);
        s.screen.tap(folder);
        QTRY_COMPARE(s.text("photoLibraryFolder"), QStringLiteral("Anniversaire"));
        QTRY_COMPARE(list->property("count").toInt(), 1);
        QTRY_COMPARE(rowTexts(0).value(0), QStringLiteral("gâteau.JPG"));
        QVERIFY(s.screen.tap("photoLibraryUp"));
        QTRY_COMPARE(s.text("photoLibraryFolder"), QDir(roll.path()).dirName());
        QTRY_COMPARE(list->property("count").toInt(), 4);

        // The photo goes to the crop as the file dialog's would.
        QTRY_COMPARE(rowTexts(1).value(0), QStringLiteral("IMG_20260509_184210.jpg"));
        auto *photo = itemNamed(window, QStringLiteral("photoLibraryRow1"));
        QVERIFY(photo);
        s.screen.tap(photo);
        QTRY_VERIFY(page->cropping());
        QTRY_VERIFY(s.shown("photoCropView"));
        QTRY_VERIFY(!s.screen.find<QObject>("libraryCover")->property("visible").toBool());
        QCOMPARE(page->crop()->photo().size(), sample.size());
    }

    // A phone stores a portrait photo lying on its side, with the turn that
    // stands it up in its EXIF data: the thumbnail stands upright, as the
    // crop screen shows the photo, and a photo without a turn stays as it is.
    void theLibraryThumbnailsStandUpright()
    {
        // Taken with the phone upright: the sky along the stored picture's
        // left edge, which the turn brings to the top.
        const QColor sky(60, 140, 230);
        const QColor grass(40, 170, 60);
        QImage sideways(300, 200, QImage::Format_RGB32);
        sideways.fill(grass);
        QPainter(&sideways).fillRect(0, 0, 150, 200, sky);
        QTemporaryDir roll;
        QVERIFY(roll.isValid());
        const QDateTime taken(QDate(2026, 5, 9), QTime(18, 42));
        const QList<QPair<QString, QByteArray>> photos{{"Portrait.jpg", jpegWithOrientation(sideways, 6)},
                                                       {"Paysage.jpg", jpegWithOrientation(sideways, 1)}};
        for (int i = 0; i < photos.size(); ++i) {
            QFile file(roll.filePath(photos[i].first));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(photos[i].second), photos[i].second.size());
            // Written out first, or the close would stamp its own time.
            QVERIFY(file.flush());
            QVERIFY(file.setFileTime(taken.addSecs(-60 * i), QFileDevice::FileModificationTime));
        }

        Screens s;
        auto *list = openLibrary(s, roll.path());
        QVERIFY(list);
        QTRY_COMPARE(list->property("count").toInt(), 2);
        auto *window = s.screen.view().contentItem();
        const auto thumbnail = [&](int row) -> QQuickItem * {
            for (auto *item : visibleItems(itemNamed(window, QStringLiteral("photoLibraryRow%1").arg(row))))
                if (item->inherits("QQuickImage") && item->property("status").toInt() == 1)
                    return item;
            return nullptr;
        };
        QTRY_VERIFY(thumbnail(0) && thumbnail(1));
        s.screen.savePng("profile-photo-library-upright");

        // Read at the drawn size: the shorter side twice the tile's.
        auto *upright = thumbnail(0);
        QCOMPARE(itemNamed(window, "photoLibraryRow0")->property("fileName").toString(), QStringLiteral("Portrait.jpg"));
        QCOMPARE(upright->implicitWidth(), 2 * upright->width());
        QVERIFY2(upright->implicitWidth() < upright->implicitHeight(),
                 qPrintable(QStringLiteral("%1 x %2").arg(upright->implicitWidth()).arg(upright->implicitHeight())));
        auto *landscape = thumbnail(1);
        QCOMPARE(landscape->implicitHeight(), 2 * landscape->height());
        QVERIFY(landscape->implicitWidth() > landscape->implicitHeight());

        // Drawn upright: the sky over the grass in the tile.
        const QImage shot = s.screen.view().grabWindow();
        const QRect tile = upright->mapRectToScene(QRectF(0, 0, upright->width(), upright->height())).toRect();
        const QColor top = shot.pixelColor(tile.center().x(), tile.top() + 6);
        const QColor bottom = shot.pixelColor(tile.center().x(), tile.bottom() - 6);
        QVERIFY2(top.blue() > top.green() && bottom.green() > bottom.blue(), qPrintable(top.name() + " over " + bottom.name()));
    }

    // The library lists the photos that this machine's image readers can
    // read, and leaves out the others (HEIF here), which showed a blank tile
    // and then could not be opened; a folder of those alone is empty. A
    // drawing the readers know is not a photo.
    void theLibraryListsOnlyWhatItCanRead()
    {
        QTemporaryDir roll;
        QVERIFY(roll.isValid());
        const QStringList names{"IMG_0001.jpg", "IMG_0002.png", "IMG_0003.webp", "IMG_0004.heic", "IMG_0005.tiff",
                                "logo.svg"};
        const QList<QByteArray> readable = QImageReader::supportedImageFormats();
        QImage sample(640, 480, QImage::Format_RGB32);
        sample.fill(QColor(200, 120, 60));
        const QDateTime taken(QDate(2026, 5, 9), QTime(18, 42));
        QStringList expected;
        const auto place = [&](const QString &path, const QDateTime &time) {
            const QByteArray format = QFileInfo(path).suffix().toLatin1();
            if (QImageWriter::supportedImageFormats().contains(format)) {
                QVERIFY(sample.save(path));
            } else {
                // What a phone's photo of a format nobody here writes looks
                // like to this machine: bytes of the size of a photo.
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                QVERIFY(file.resize(812345));
            }
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
        };
        for (int i = 0; i < names.size(); ++i) {
            place(roll.filePath(names[i]), taken.addSecs(-60 * i));
            const QByteArray suffix = QFileInfo(names[i]).suffix().toLatin1();
            if (readable.contains(suffix) && suffix != "svg")
                expected << names[i];
        }
        QVERIFY(readable.contains("heic") || !expected.contains("IMG_0004.heic"));
        QVERIFY(QDir(roll.path()).mkdir(QStringLiteral("iCloud")));
        place(roll.filePath(QStringLiteral("iCloud/IMG_0006.heic")), taken);

        Screens s;
        auto *list = openLibrary(s, roll.path());
        QVERIFY(list);
        auto *window = s.screen.view().contentItem();
        // The folder first, then the photos newest first.
        QTRY_COMPARE(list->property("count").toInt(), 1 + expected.size());
        const auto listed = [&] {
            QStringList shown;
            for (int row = 1; auto *item = itemNamed(window, QStringLiteral("photoLibraryRow%1").arg(row)); ++row)
                shown << item->property("fileName").toString();
            return shown;
        };
        QTRY_COMPARE(listed(), expected);
        // Every tile shows its photo.
        const auto thumbnailsShown = [&] {
            int ready = 0;
            for (auto *item : visibleItems(list))
                ready += item->inherits("QQuickImage") && item->property("status").toInt() == 1;
            return ready;
        };
        QTRY_COMPARE(thumbnailsShown(), expected.size());
        s.screen.savePng("profile-photo-library-readable");

        s.screen.tap(itemNamed(window, QStringLiteral("photoLibraryRow0")));
        QTRY_COMPARE(s.text("photoLibraryFolder"), QStringLiteral("iCloud"));
        QTRY_VERIFY(s.shown("photoLibraryEmpty"));
        QCOMPARE(list->property("count").toInt(), 0);
    }

    void historyAndBlockedSheets()
    {
        Screens s;
        s.progress(0, 5);
        QVERIFY(s.open("games/profile/HistorySheet.qml"));
        QTRY_VERIFY(s.shown("historyTitle"));
        QCOMPARE(s.text("historyRank"), QStringLiteral("1er"));
        s.screen.savePng("history-sheet");

        Screens empty;
        QVERIFY(empty.open("games/profile/HistorySheet.qml"));
        QVERIFY(empty.shown("noHistory"));
    }

    void rankingScopes()
    {
        Screens s;
        s.progress(0, 0);
        QVERIFY(s.open("games/profile/RankingView.qml"));
        QTRY_VERIFY(s.shown("podiumColumn_1"));
        QVERIFY(s.shown("rankingEmpty"));
        QVERIFY(!s.shown("worldRankCard"));
        s.screen.savePng("ranking-friends");
        s.screen.root()->setProperty("scope", 1);
        QTRY_VERIFY(s.shown("worldRankCard"));
        s.screen.savePng("ranking-world");
    }

    void aLongPseudoKeepsToItsPlaceInTheRanking_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<bool>("cut");
        for (const char *place : {"first step", "third step", "row"}) {
            QTest::addRow("%s, short", place) << place << QStringLiteral("Zoé") << false;
            QTest::addRow("%s, twenty wide letters", place) << place << QStringLiteral("WWWWWWWWWWWWWWWWWWWW") << true;
        }
    }

    // A pseudo on the podium or in a row of the ranking keeps to one line
    // inside its column or beside its points, ending with an ellipsis when it
    // is wider; the row keeps the height of a row with a short pseudo.
    void aLongPseudoKeepsToItsPlaceInTheRanking()
    {
        QFETCH(QString, place);
        QFETCH(QString, pseudo);
        QFETCH(bool, cut);
        Screens s;
        s.progress(0, 0);
        const int at = place == u"first step" ? 0 : place == u"third step" ? 2 : 3;
        QJsonArray world;
        for (int i = 0; i < 5; ++i)
            world.append(QJsonObject{{"id", QStringLiteral("w%1").arg(i)},
                                     {"name", i == at ? pseudo : QStringLiteral("Joueur %1").arg(i)},
                                     {"points", 5000 - i}, {"isYou", false}});
        s.h.reply("GET ranking", QJsonObject{{"world", world}, {"myRank", 140}});
        QVERIFY(s.open("games/profile/RankingView.qml"));
        s.screen.root()->setProperty("scope", 1);
        QTRY_COMPARE(s.h.store->worldRanking().size(), 5);
        const bool row = place == u"row";
        const QString holderName = row ? QStringLiteral("rankRow_w3") : QStringLiteral("podiumColumn_%1").arg(at + 1);
        QTRY_VERIFY(s.shown(holderName) && (!row || s.shown("rankRow_w4")));
        s.screen.view().grabWindow();
        auto *holder = s.screen.find(holderName);
        auto *name = itemNamed(holder, row ? QStringLiteral("rankName") : QStringLiteral("podiumName"));
        QVERIFY(name);
        QCOMPARE(name->property("text").toString(), pseudo);
        QCOMPARE(name->property("lineCount").toInt(), 1);
        QCOMPARE(name->property("truncated").toBool(), cut);
        const auto sceneRect = [](QQuickItem *item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        const QRectF box = sceneRect(name);
        const qreal drawnWidth = name->property("contentWidth").toReal();
        QRectF room = sceneRect(holder);
        if (row)
            room.setRight(sceneRect(itemNamed(holder, QStringLiteral("rankPoints"))).left());
        QVERIFY2(box.left() >= room.left() - 0.5 && box.right() <= room.right() + 0.5 && drawnWidth <= box.width() + 0.5,
                 qPrintable(QStringLiteral("%1 wide drawn in %2 to %3, room %4 to %5")
                                .arg(drawnWidth).arg(box.left()).arg(box.right()).arg(room.left()).arg(room.right())));
        if (row)
            QCOMPARE(holder->height(), s.screen.find("rankRow_w4")->height());
        s.screen.savePng("ranking-pseudo-" + QString::fromLatin1(QTest::currentDataTag()).replace(", ", "-").replace(' ', '-'));
    }

    // A crowded world ranking: the rows under the podium are made as the
    // page shows them; a hidden tab keeps no row at all.
    void crowdedRankingMakesOnlyTheRowsInSight()
    {
        Screens s;
        s.progress(0, 0);
        QJsonArray world;
        for (int i = 0; i < 100; ++i)
            world.append(QJsonObject{{"id", QStringLiteral("w%1").arg(i, 3, 10, QChar('0'))},
                                     {"name", QStringLiteral("Joueur %1").arg(i)}, {"points", 5000 - i},
                                     {"isYou", false}});
        s.h.reply("GET ranking", QJsonObject{{"world", world}, {"myRank", 140}});
        QVERIFY(s.open("games/profile/RankingView.qml"));
        s.screen.root()->setProperty("scope", 1);
        QTRY_COMPARE(s.h.store->worldRanking().size(), 100);
        auto *card = s.screen.find("rankRows");
        QVERIFY(card);
        QQuickItem *scroll = card;
        while (scroll && !scroll->inherits("QQuickFlickable"))
            scroll = scroll->parentItem();
        QVERIFY(scroll);
        QTRY_VERIFY(card->height() > 0);
        auto *view = card->property("view").value<QQuickItem *>();
        const qreal cache = view ? view->property("cacheBuffer").toReal() : 0;
        // 97 rows under the podium, a hairline between two.
        const qreal pitch = (card->height() + 1) / 97;
        const int inSight = int(std::ceil((scroll->height() + 2 * cache) / pitch)) + 2;
        // Every row shows its number, and so does the user's world-rank card.
        const int alive = s.screen.countAlive("rankNumber") - 1;
        QVERIFY2(alive <= inSight, qPrintable(QString::number(alive)));

        auto *content = scroll->property("contentItem").value<QQuickItem *>();
        const qreal listTop = card->mapToItem(content, QPointF(0, 0)).y();
        // The row of the 90th place, the 87th under the podium.
        scroll->setProperty("contentY", listTop + 86 * pitch - 200);
        QTRY_VERIFY(s.screen.find("rankRow_w089"));
        auto *row = s.screen.find("rankRow_w089");
        const qreal shownAt = row->mapToItem(scroll, QPointF(0, 0)).y();
        QVERIFY2(shownAt >= 0 && shownAt + pitch <= scroll->height(), qPrintable(QString::number(shownAt)));
        QCOMPARE(row->findChild<QQuickItem *>("rankNumber")->property("text").toString(), QStringLiteral("90"));
        QVERIFY(s.screen.countAlive("rankRow_") <= inSight);
        QVERIFY(!s.screen.find("rankRow_w003"));
        s.screen.savePng("ranking-crowded-scrolled");

        s.screen.root()->setVisible(false);
        QTRY_COMPARE(s.screen.countAlive("rankRow_"), 0);
    }
};

QTEST_MAIN(TestProfileScreens)
#include "tst_profilescreens.moc"
