/*
 * Drives a ProfilePage by direct calls and checks its photo menu, library folder, crop, upload,
 * removal and sign-out. Replies are queued in the harness by method and path, the page is then
 * called, and the results are read from the page, the store's toast, the avatar cache, the
 * recorded requests and the recorded haptics. Replies arrive through the event loop, so a test has
 * to wait for uploading() to fall or for the toast before it checks the outcome. Apart from the
 * library folder test, which needs only a bare page, each test builds its own Page, so no state
 * passes between them.
 */
#include "ProfileHarness.h"
#include "TestSuites.h"
#include "auth/Me.h"
#include "profile/ProfilePage.h"

#include <QTemporaryDir>
#include <QTest>

using namespace velmorra;

namespace {

// The harness is declared before the page, so it is built first and destroyed last: the page holds
// pointers to its members and must not outlive them.
struct Page {
    ProfileHarness h;
    ProfilePage page;
    Page()
    {
        page.setServices(h.auth.get(), &h.avatars, &h.haptics);
        page.setStore(h.store.get());
        // Fixed here so that the menu does not depend on the machine running the tests; the menu
        // test overrides it for each row.
        page.setCameraAvailable(false);
    }
    // The file lives in the caller's temporary folder, which must therefore outlast the load. The
    // 400 x 300 size is what the crop test expects back.
    QString savedPhoto(const QTemporaryDir &dir)
    {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = dir.filePath("photo.png");
        image.save(path);
        return path;
    }
};

} // namespace

class TestProfilePage : public QObject {
    Q_OBJECT

private slots:
    void theMenuOffersWhatTheMachineAndCacheAllow_data()
    {
        QTest::addColumn<bool>("camera");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("label");
        QTest::newRow("neither") << false << false << QStringList{"Choisir dans la pellicule"}
                                 << "Ajouter une photo de profil";
        QTest::newRow("camera") << true << false << QStringList{"Choisir dans la pellicule", "Prendre une photo"}
                                << "Ajouter une photo de profil";
        QTest::newRow("photo") << false << true << QStringList{"Choisir dans la pellicule", "Supprimer la photo"}
                               << "Changer la photo de profil";
        QTest::newRow("both") << true << true
                              << QStringList{"Choisir dans la pellicule", "Prendre une photo", "Supprimer la photo"}
                              << "Changer la photo de profil";
    }
    void theMenuOffersWhatTheMachineAndCacheAllow()
    {
        QFETCH(bool, camera);
        QFETCH(bool, photo);
        QFETCH(QStringList, entries);
        QFETCH(QString, label);
        Page p;
        p.page.setCameraAvailable(camera);
        // The photo state is reached through a real upload. The reply must be queued first, and
        // the wait lets it come back before the menu is read.
        if (photo) {
            p.h.reply("PUT me/avatar", QByteArray("{}"));
            QImage image(10, 10, QImage::Format_RGB32);
            image.fill(Qt::red);
            p.page.upload(image);
            QTRY_VERIFY(!p.page.uploading());
        }
        QCOMPARE(p.page.menuEntries(), entries);
        QCOMPARE(p.page.photoButtonLabel(), label);
    }

    // The app's own library opens in the pictures folder the desktop names,
    // or at home where that folder was never made.
    void theLibraryOpensInThePicturesFolderOrAtHome_data()
    {
        // The text of user-dirs.dirs, where empty means that no file is written. An empty
        // "expected" stands for the home folder itself.
        QTest::addColumn<QString>("userDirs");
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Pictures") << QString() << QStringList{"Pictures"} << "Pictures";
        // Both folders exist, so "Images" can only come from the file and not from the default
        // name.
        QTest::newRow("named by a French desktop") << "XDG_PICTURES_DIR=\"$HOME/Images\"\n"
                                                   << QStringList{"Images", "Pictures"} << "Images";
        QTest::newRow("never made") << QString() << QStringList{} << "";
        // Pictures exists here but is not the folder named, so the answer is home: a named folder
        // that is missing does not fall back to Pictures.
        QTest::newRow("named, never made") << "XDG_PICTURES_DIR=\"$HOME/Images\"\n" << QStringList{"Pictures"} << "";
    }
    void theLibraryOpensInThePicturesFolderOrAtHome()
    {
        QFETCH(QString, userDirs);
        QFETCH(QStringList, made);
        QFETCH(QString, expected);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QDir dir(home.path());
        for (const auto &folder : made)
            QVERIFY(dir.mkdir(folder));
        QVERIFY(dir.mkdir(".config"));
        if (!userDirs.isEmpty()) {
            QFile file(dir.filePath(".config/user-dirs.dirs"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(userDirs.toUtf8());
        }
        // The environment belongs to the whole process. It is put back before the QCOMPARE, which
        // returns from the function on failure and would otherwise leave later tests with a
        // deleted home.
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(".config")));
        // Only the construction sees the temporary home; libraryFolder() is read after the
        // restore, so the folder must be settled in the constructor.
        const ProfilePage page;
        qputenv("HOME", oldHome);
        // qgetenv gives a null array for an unset variable; writing that back would leave it set
        // but empty.
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
        QCOMPARE(page.libraryFolder(), QUrl::fromLocalFile(expected.isEmpty() ? home.path() : dir.filePath(expected)));
    }

    void aPickedFileOpensTheCropAndValiderUploads()
    {
        Page p;
        QTemporaryDir dir;
        p.h.reply("PUT me/avatar", QByteArray("{}"));
        p.page.loadFile(QUrl::fromLocalFile(p.savedPhoto(dir)));
        QVERIFY(p.page.cropping());
        QCOMPARE(p.page.crop()->photo().size(), QSize(400, 300));
        p.page.confirmCrop();
        QVERIFY(!p.page.cropping());
        // Checked before the event loop runs again, so the upload must be marked as running within
        // confirmCrop() itself.
        QVERIFY(p.page.uploading());
        QTRY_VERIFY(!p.page.uploading());
        const auto puts = p.h.requestsFor("PUT", "me/avatar");
        QCOMPARE(puts.size(), 1);
        QCOMPARE(puts.first().header("Content-Type"), QByteArray("image/jpeg"));
        QVERIFY(p.h.avatars.hasImage(Me::pseudo()));
        QVERIFY(p.page.hasPhoto());
        // Loading a photo plays nothing, as the cancel test shows, so both feedbacks come from
        // confirmCrop() onwards.
        QCOMPARE(p.h.hapticsDriver.feedbacks, (QList<Feedback>{Feedback::notificationSuccess, Feedback::notificationSuccess}));
    }

    void aFileThatIsNoImageSaysSo()
    {
        Page p;
        QTemporaryDir dir;
        QFile file(dir.filePath("x.png"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("texte");
        // Closing flushes the buffered text, so the page reads "texte" and not an empty file.
        file.close();
        p.page.loadFile(QUrl::fromLocalFile(file.fileName()));
        QVERIFY(!p.page.cropping());
        QCOMPARE(p.h.store->toast(), std::optional<QString>(QStringLiteral("Impossible de lire cette photo.")));
    }

    void cancellingTheCropSendsNothingAndPlaysNothing()
    {
        Page p;
        QTemporaryDir dir;
        p.page.loadFile(QUrl::fromLocalFile(p.savedPhoto(dir)));
        p.page.cancelCrop();
        QVERIFY(!p.page.cropping());
        // Gives a request sent by mistake the time to reach the server; without the wait the list
        // could be empty merely because nothing had run yet.
        QTest::qWait(20);
        QVERIFY(p.h.server.requests.isEmpty());
        QVERIFY(p.h.hapticsDriver.feedbacks.isEmpty());
    }

    void theMenuStaysShutWhileAPhotoUploads()
    {
        Page p;
        // The held answer keeps the page uploading for as long as the checks need, whatever the
        // machine's speed.
        p.h.server.holdNext();
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        p.page.upload(image);
        QTRY_VERIFY(p.h.server.holding());
        QVERIFY(p.page.uploading());
        QVERIFY(!p.page.openMenu());
        // Must be ignored during the upload. The DELETE count is taken only at the end, once the
        // event loop has had time to deliver one.
        p.page.removePhoto();
        p.h.server.answerHeld(200, "{}");
        QTRY_VERIFY(!p.page.uploading());
        QVERIFY(p.page.openMenu());
        QCOMPARE(p.h.requestsFor("DELETE", "me/avatar").size(), 0);
    }

    void failuresToastTheirText_data()
    {
        QTest::addColumn<bool>("removal");
        QTest::addColumn<QString>("toast");
        const QString unexpected = QStringLiteral("Le serveur a répondu de façon inattendue. Réessaie.");
        QTest::newRow("upload") << false << unexpected;
        QTest::newRow("removal") << true << unexpected;
    }
    void failuresToastTheirText()
    {
        QFETCH(bool, removal);
        QFETCH(QString, toast);
        Page p;
        p.h.reply("PUT me/avatar", QByteArray("{}"), 500);
        p.h.reply("DELETE me/avatar", QByteArray("{}"), 500);
        if (removal) {
            p.page.removePhoto();
        } else {
            QImage image(10, 10, QImage::Format_RGB32);
            image.fill(Qt::red);
            p.page.upload(image);
        }
        QTRY_COMPARE(p.h.store->toast(), std::optional<QString>(toast));
        QVERIFY(!p.page.uploading());
    }

    void signingOutEmptiesThePathFirst()
    {
        Page p;
        p.h.store->setProfilePath({ProfileRoute::settings});
        QList<int> pathSizesAtSignOut;
        // Records the path's length at the moment the user changes. The path starts with one page,
        // so a 1 in the list means that it was still there.
        QObject::connect(p.h.auth.get(), &AuthStore::userChanged, &p.page,
                         [&] { pathSizesAtSignOut.append(int(p.h.store->profilePath().size())); });
        p.page.signOut();
        // Needed before the next check, which an empty list would pass without the signal ever
        // having fired.
        QVERIFY(!pathSizesAtSignOut.isEmpty());
        QVERIFY(!pathSizesAtSignOut.contains(1));
        QVERIFY(!p.h.auth->signedIn());
        QCOMPARE(Me::pseudo(), QStringLiteral("Toi"));
        QCOMPARE(p.h.hapticsDriver.feedbacks, QList<Feedback>{Feedback::notificationWarning});
    }
};

static SuiteRegistration<TestProfilePage> registration;
#include "tst_profilepage.moc"
