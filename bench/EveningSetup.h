/*
 * Fills a back end over HTTP from one thread, each call blocking until its answer is in. Public
 * methods build JSON bodies and pass them through json() to request(), which waits in a local
 * event loop and ends the process on a status other than 200, so a caller needs no error handling.
 * The order of calls matters: signUp() yields the Person whose token and id the other methods
 * need. A QCoreApplication must exist before the first request.
 */
#pragma once

// What the evening bench's stand-in back end holds before the app starts:
// the app's account ("Banc") and its friends, each with a photo of their own,
// the friends' messages to it, and a conversation with Zoé, the second
// player, of texts and GIFs. Everything through the back end's own API, one
// request at a time, failing loudly.

#include "wire/Account.h"

#include <QBuffer>
#include <QColor>
#include <QEventLoop>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QRandomGenerator>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

class EveningSetup {
public:
    struct Person {
        QString token;
        QJsonObject account; // as the sign-up answers it
        // Empty when the account object has no string under "id".
        QString id() const { return account.value(QStringLiteral("id")).toString(); }
        velmorra::Account record() const { return velmorra::Account::fromJson(account); }
    };

    explicit EveningSetup(const QUrl &base) : m_base(base) {}

    // `photo` picks the picture and also forms the e-mail address, so two people given the same
    // number would share both.
    Person signUp(const QString &pseudo, int photo)
    {
        const auto reply = json("POST", QStringLiteral("auth/signup"),
                                QJsonObject{{"pseudo", pseudo},
                                            {"birthDate", "1990-05-04"},
                                            {"email", QStringLiteral("%1@exemple.fr").arg(photo)},
                                            {"password", "motdepasse1"}});
        Person person{reply.value(QStringLiteral("token")).toString(), reply.value(QStringLiteral("account")).toObject()};
        // Sent after the sign-up because it needs the new token, and through request() directly
        // because the body is JPEG, not JSON.
        request("PUT", QStringLiteral("me/avatar"), photoBytes(photo), "image/jpeg", person.token);
        return person;
    }

    // Two steps in a fixed order: `a` asks with its own token, then `b` accepts with its token,
    // naming the request by the asker's id.
    void befriend(const Person &a, const Person &b)
    {
        json("POST", QStringLiteral("friends/requests"), QJsonObject{{"userId", b.id()}}, a.token);
        json("POST", QStringLiteral("friends/requests/%1/accept").arg(a.id()), QJsonObject{}, b.token);
    }

    void text(const Person &from, const Person &to, const QString &text)
    {
        json("POST", QStringLiteral("messages/") + to.id(), QJsonObject{{"kind", "text"}, {"text", text}}, from.token);
    }

    // The n-th GIF of the back end's search.
    void gif(const Person &from, const Person &to, int n)
    {
        const auto gifs = json("GET", QStringLiteral("gifs?q=&offset=0"), {}, from.token).value(QStringLiteral("gifs")).toArray();
        // `n` counts from 0 and must not be negative: with 3 GIFs served, 2 is the last valid
        // value and 3 ends the run, reported as "3 GIFs, not 4".
        if (n >= gifs.size())
            die(QStringLiteral("the back end serves %1 GIFs, not %2").arg(gifs.size()).arg(n + 1));
        const auto id = gifs.at(n).toObject().value(QStringLiteral("id")).toString();
        json("POST", QStringLiteral("messages/") + to.id(), QJsonObject{{"kind", "gif"}, {"gifId", id}}, from.token);
    }

private:
    [[noreturn]] static void die(const QString &what)
    {
        std::fprintf(stderr, "evening-memory: %s\n", qPrintable(what));
        // _Exit runs no destructors or exit handlers, so buffered output is flushed by hand first.
        std::fflush(nullptr);
        std::_Exit(2);
    }

    QJsonObject json(const QByteArray &method, const QString &path, const QJsonObject &body, const QString &token = {})
    {
        // A GET drops `body` altogether. An answer that is not a JSON object comes back as an
        // empty one.
        const auto bytes = request(method, path, method == "GET" ? QByteArray() : QJsonDocument(body).toJson(),
                                   "application/json", token);
        return QJsonDocument::fromJson(bytes).object();
    }

    QByteArray request(const QByteArray &method, const QString &path, const QByteArray &body, const QByteArray &type,
                       const QString &token)
    {
        // `path` resolves as a relative URL: a base ending in "/api/" keeps that part, while one
        // ending in "/api" loses its last segment.
        QNetworkRequest request(m_base.resolved(QUrl(path)));
        if (!body.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader, type);
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        QNetworkReply *reply = m_network.sendCustomRequest(request, method, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Other events of this thread still run during the wait.
        loop.exec();
        reply->deleteLater();
        // With no HTTP answer at all, such as a refused connection, the attribute is missing and
        // reads as 0, which the check below also rejects.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray answer = reply->readAll();
        if (status != 200)
            die(QStringLiteral("%1 %2 answered %3: %4").arg(QString::fromLatin1(method), path).arg(status)
                    .arg(QString::fromUtf8(answer.left(200))));
        return answer;
    }

    // A 480 x 480 photo of its own, as a phone's would be: a gradient under
    // noise, so that it compresses as a photo does.
    static QByteArray photoBytes(int n)
    {
        QImage image(480, 480, QImage::Format_RGB32);
        // Seeded from `n`, so the same number gives the same noise on every run.
        QRandomGenerator random(quint32(n + 1));
        // The hue moves 47 degrees per photo, wrapping at 360: photo 8 gives 376, so 16, and its
        // second colour sits at 136.
        const QColor from = QColor::fromHsv((n * 47) % 360, 160, 220);
        const QColor to = QColor::fromHsv((n * 47 + 120) % 360, 200, 90);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Runs along the diagonal from 0 at the top left to 958 / 960 at the bottom right.
                const double t = (x + y) / 960.0;
                // From -24 to 24, the upper bound being exclusive. One value serves all three
                // channels, so the grain changes brightness; qBound keeps the sums within a byte.
                const int noise = random.bounded(-24, 25);
                line[x] = qRgb(qBound(0, int(from.red() * (1 - t) + to.red() * t) + noise, 255),
                               qBound(0, int(from.green() * (1 - t) + to.green() * t) + noise, 255),
                               qBound(0, int(from.blue() * (1 - t) + to.blue() * t) + noise, 255));
            }
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 85);
        return bytes;
    }

    QUrl m_base;
    QNetworkAccessManager m_network;
};
