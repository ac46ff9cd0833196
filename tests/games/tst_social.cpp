/*
 * Checks the social side of the games: relative times, message previews, notification kinds,
 * friends, reactions, GIF data and the list of recent GIFs. The texts are tested as tables of
 * input and expected French wording, with rows on both sides of each limit. GIFs and reactions
 * must decode strictly, and GifRecents builds on that: it stores GIFs as JSON in a Defaults object
 * and reads them back through the same format. Each recents test has its own Defaults, so no list
 * carries over.
 */
#include "TestSuites.h"

#include "core/Defaults.h"
#include "core/JsonReader.h"
#include "games/AppNotification.h"
#include "games/ChatMessage.h"
#include "games/GifRecents.h"
#include "games/People.h"
#include "games/RelativeTime.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace velmorra;

namespace {

// A fixed present, passed in explicitly, so the expected texts do not depend on when the tests
// run.
const QDateTime now(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

// A valid GIF with its six required keys. The width has a fraction on purpose: sizes are decoded
// as floating-point numbers.
QJsonObject gifJson(const QString &id = QStringLiteral("g1"))
{
    return QJsonObject{
        {"id", id},
        {"url", "https://media.example/gifs/" + id + ".gif"},
        {"preview", "https://media.example/gifs/" + id + "_s.gif"},
        {"width", 480.5},
        {"height", 270},
        {"title", "Chat qui danse"},
    };
}

GifMedia gif(const QString &id)
{
    return GifMedia::fromJson(gifJson(id));
}

// Keeps the order in which the list is read, so the tests can check position as well as content.
QStringList recentIds(const Defaults &defaults)
{
    QStringList ids;
    for (const auto &g : GifRecents::all(defaults))
        ids << g.id;
    return ids;
}

ChatMessage message(bool fromMe, const std::variant<QString, ChatInvite, GifMedia> &content)
{
    ChatMessage m;
    m.fromMe = fromMe;
    m.content = content;
    return m;
}

} // namespace

class SocialTests : public QObject {
    Q_OBJECT
private slots:
    void relativeTime_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("now") << Q_INT64_C(0) << QStringLiteral("à l'instant");
        QTest::newRow("59 s") << Q_INT64_C(59) << QStringLiteral("à l'instant");
        // A date in the future, for instance from a clock that runs ahead, reads as just now and
        // never as a negative age.
        QTest::newRow("an hour ahead") << Q_INT64_C(-3600) << QStringLiteral("à l'instant");
        QTest::newRow("1 min") << Q_INT64_C(60) << QStringLiteral("il y a 1 min");
        QTest::newRow("59 min 59 s") << Q_INT64_C(3599) << QStringLiteral("il y a 59 min");
        QTest::newRow("60 min") << Q_INT64_C(3600) << QStringLiteral("il y a 1 h");
        // Units are cut off, not rounded: 86340 s is 23 h 59 min and still reads 23 h. "hier" then
        // covers 86400 up to 172799 s, and 172800 / 86400 = 2 starts the count of days.
        QTest::newRow("23 h 59") << Q_INT64_C(86340) << QStringLiteral("il y a 23 h");
        QTest::newRow("24 h") << Q_INT64_C(86400) << QStringLiteral("hier");
        QTest::newRow("47 h 59") << Q_INT64_C(172740) << QStringLiteral("hier");
        QTest::newRow("48 h") << Q_INT64_C(172800) << QStringLiteral("il y a 2 j");
        QTest::newRow("10 days") << Q_INT64_C(864000) << QStringLiteral("il y a 10 j");
    }
    void relativeTime()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // The namespace is needed because this slot has the same name and would hide the free
        // function.
        QCOMPARE(velmorra::relativeTime(now.addSecs(-secondsAgo), now), text);
    }

    void previews_data()
    {
        QTest::addColumn<ChatMessage>("message");
        QTest::addColumn<QString>("preview");
        const ChatInvite invite{GameMode::named("quizrush"), QStringLiteral("salon 4821"), QStringLiteral("4821")};
        QTest::newRow("text sent") << message(true, QStringLiteral("Salut")) << QStringLiteral("Toi : Salut");
        QTest::newRow("text received") << message(false, QStringLiteral("Salut")) << QStringLiteral("Salut");
        // The prefix stays even when there is nothing after it.
        QTest::newRow("empty text sent") << message(true, QString()) << QStringLiteral("Toi : ");
        QTest::newRow("gif sent") << message(true, gif("g1")) << QStringLiteral("Toi : GIF");
        QTest::newRow("gif received") << message(false, gif("g1")) << QStringLiteral("GIF");
        // Invites show the game's label, QUIZ, and not its id. A sent one has its own wording
        // instead of the "Toi : " prefix.
        QTest::newRow("invite received") << message(false, invite) << QStringLiteral("Invitation · QUIZ");
        QTest::newRow("invite sent") << message(true, invite) << QStringLiteral("Invitation envoyée · QUIZ");
    }
    void previews()
    {
        QFETCH(ChatMessage, message);
        QFETCH(QString, preview);
        QCOMPARE(message.preview(), preview);
    }

    void notificationKinds_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("kind");
        QTest::newRow("invite") << "invite" << int(AppNotification::Kind::invite);
        QTest::newRow("message") << "message" << int(AppNotification::Kind::message);
        QTest::newRow("friend request") << "friend_request" << int(AppNotification::Kind::friendRequest);
        // Only the exact wire value is known: neither the enumerator's spelling nor capitals are
        // accepted. The -1 stands for no kind, as the comparison below maps an empty result to it.
        QTest::newRow("case name") << "friendRequest" << -1;
        QTest::newRow("capitals") << "INVITE" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void notificationKinds()
    {
        QFETCH(QString, value);
        QFETCH(int, kind);
        const auto parsed = AppNotification::kindFromValue(value);
        QCOMPARE(parsed ? int(*parsed) : -1, kind);
    }

    void friendsCompareOnEveryField()
    {
        const Friend a{"u1", "Lina", FriendStatus::offline("il y a 5 min"), false, 3, 120};
        auto b = a;
        QCOMPARE(a, b);
        // Only the text inside the status changes, so equality has to look into the status and not
        // stop at its kind.
        b.status = FriendStatus::offline("il y a 6 min");
        QVERIFY(!(a == b));
    }

    void gifMediaReadsItsSixKeys()
    {
        const auto g = GifMedia::fromJson(gifJson());
        QCOMPARE(g.width, 480.5);
        QCOMPARE(g.height, 270.0);
        QCOMPARE(g.url, QUrl("https://media.example/gifs/g1.gif"));
        QCOMPARE(GifMedia::fromJson(g.toJson()), g);

        auto encoded = gifJson();
        // The %20 must be written back as it came. Decoded to a plain space it would no longer be
        // a strict URL, and the table below shows that a preview with a raw space is refused.
        encoded.insert("url", "https://media.example/a%20b.gif");
        const auto spaced = GifMedia::fromJson(encoded);
        QCOMPARE(spaced.toJson().value("url").toString(), QStringLiteral("https://media.example/a%20b.gif"));
        QCOMPARE(GifMedia::fromJson(spaced.toJson()), spaced);
    }

    void gifMediaIsStrict_data()
    {
        QTest::addColumn<QJsonValue>("value");
        for (const char *key : {"id", "url", "preview", "width", "height", "title"}) {
            auto g = gifJson();
            g.remove(key);
            QTest::addRow("without %s", key) << QJsonValue(g);
        }
        auto g = gifJson();
        // The key is there and is text, but an empty URL is refused like a missing one.
        g.insert("url", "");
        QTest::newRow("empty url") << QJsonValue(g);
        g = gifJson();
        g.insert("preview", "https://media.example/a b.gif");
        QTest::newRow("preview with a space") << QJsonValue(g);
        g = gifJson();
        g.insert("width", "480");
        QTest::newRow("width as text") << QJsonValue(g);
        g = gifJson();
        g.insert("title", QJsonValue::Null);
        QTest::newRow("title null") << QJsonValue(g);
    }
    void gifMediaIsStrict()
    {
        QFETCH(QJsonValue, value);
        bool failed = false;
        try {
            GifMedia::fromJson(value);
        } catch (const DecodeError &) {
            failed = true;
        }
        QVERIFY(failed);
    }

    void gifHashTreatsSignedZeroAlike()
    {
        auto a = gif("g1");
        auto b = a;
        // 0.0 and -0.0 compare equal but differ in their sign bit. A hash over the raw bits would
        // give equal GIFs different hashes and break lookups in hashed containers.
        a.width = 0.0;
        b.width = -0.0;
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
    }

    void reactionsAreStrict()
    {
        const auto r = ChatReaction::fromJson(QJsonObject{{"emoji", "🔥"}, {"fromMe", true}});
        QCOMPARE(r.emoji, QStringLiteral("🔥"));
        QVERIFY(r.fromMe);
        // In turn: fromMe missing, fromMe as the number 1, which is not taken for true, and emoji
        // missing.
        for (const auto &bad : {QJsonObject{{"emoji", "🔥"}}, QJsonObject{{"emoji", "🔥"}, {"fromMe", 1}},
                                QJsonObject{{"fromMe", false}}}) {
            bool failed = false;
            try {
                ChatReaction::fromJson(bad);
            } catch (const DecodeError &) {
                failed = true;
            }
            QVERIFY(failed);
        }
    }

    void gifRecentsPutNewestFirstWithoutDuplicates()
    {
        Defaults defaults;
        GifRecents::add(defaults, gif("a"));
        GifRecents::add(defaults, gif("b"));
        GifRecents::add(defaults, gif("c"));
        QCOMPARE(recentIds(defaults), QStringList({"c", "b", "a"}));

        // Same id with a new title. Entries are matched by id alone, so the old "a" leaves the
        // end, the new one goes to the front and its title wins.
        auto renamed = gif("a");
        renamed.title = QStringLiteral("Nouveau titre");
        GifRecents::add(defaults, renamed);
        QCOMPARE(recentIds(defaults), QStringList({"a", "c", "b"}));
        QCOMPARE(GifRecents::all(defaults).first().title, QStringLiteral("Nouveau titre"));

        const auto stored = defaults.value(GifRecents::key).toArray();
        QCOMPARE(stored.size(), 3);
        // Each entry is stored with all six keys, which strict decoding needs to read the list
        // again.
        QCOMPARE(stored.first().toObject().keys().size(), 6);
    }

    void gifRecentsKeepThirty()
    {
        Defaults defaults;
        // Adds 0 to 34, newest first. With a limit of 30 the five oldest, 0 to 4, drop off, which
        // leaves 34 at the front and 5 at the end.
        for (int i = 0; i < 35; ++i)
            GifRecents::add(defaults, gif(QString::number(i)));
        const auto ids = recentIds(defaults);
        QCOMPARE(ids.size(), 30);
        QCOMPARE(ids.first(), QStringLiteral("34"));
        QCOMPARE(ids.last(), QStringLiteral("5"));

        // Re-adding the oldest kept entry moves it up and drops nothing else.
        GifRecents::add(defaults, gif("5"));
        QCOMPARE(recentIds(defaults).size(), 30);
        QCOMPARE(recentIds(defaults).first(), QStringLiteral("5"));
        QCOMPARE(recentIds(defaults).last(), QStringLiteral("6"));
    }

    void gifRecentsStartOverFromAnUnreadableList()
    {
        Defaults defaults;
        // The first entry is valid, the second lacks five keys. One bad entry makes the whole list
        // read as empty, and the next add() writes a new list with "b" alone; "a" does not come
        // back.
        defaults.setValue(GifRecents::key, QJsonArray{gifJson("a"), QJsonObject{{"id", "broken"}}});
        QVERIFY(GifRecents::all(defaults).isEmpty());
        GifRecents::add(defaults, gif("b"));
        QCOMPARE(recentIds(defaults), QStringList({"b"}));
    }
};

static SuiteRegistration<SocialTests> registration;

#include "tst_social.moc"
