#pragma once

#include "wire/GifMedia.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace velmorra {

class Api;
class SessionToken;

// The GIF picker's results: a search and its further pages, or the recent
// GIFs. Every search and every switch to the recents raises a generation;
// a reply made for an older generation changes nothing.
class GifSearch : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString state READ stateName NOTIFY stateChanged)
    Q_PROPERTY(QString stateText READ stateText NOTIFY stateChanged)
public:
    enum class State { idle, loading, ready, empty, off, failed };
    Q_ENUM(State)

    static inline const QString offText =
        QStringLiteral("Ils seront disponibles dès que le serveur sera relié à GIPHY.");
    static inline const QString failedText = QStringLiteral("Les GIF ne répondent pas.");

    GifSearch(Api *api, SessionToken *token, std::function<QList<GifMedia>()> recents, QObject *parent = nullptr);

    const QList<GifMedia> &gifs() const { return m_gifs; }
    State state() const { return m_state; }
    QString stateName() const;
    // The notice's detail for `off` and `failed`.
    QString stateText() const { return m_stateText; }
    QString query() const { return m_query; }

    // "gifs?q=<query>&offset=<n>", the query with every byte but letters and
    // digits encoded.
    static QString path(const QString &query, int offset);

    QCoro::Task<> search(QString text);
    // The next page, when there is one, none is loading and results show.
    QCoro::Task<> loadMore();
    void showRecents();

signals:
    void gifsChanged();
    void stateChanged();

private:
    std::optional<QString> sessionToken() const;
    void setGifs(const QList<GifMedia> &gifs);
    void setState(State state, const QString &text = {});

    Api *m_api;
    SessionToken *m_token;
    std::function<QList<GifMedia>()> m_recents;
    QList<GifMedia> m_gifs;
    State m_state = State::idle;
    QString m_stateText;
    std::optional<int> m_next;
    bool m_loadingMore = false;
    QString m_query;
    quint64 m_generation = 0;
};

} // namespace velmorra
