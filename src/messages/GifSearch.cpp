/*
 * Runs GIF queries as coroutines and publishes the list and state the picker shows. search starts
 * at offset 0 and replaces the list; loadMore appends the page at the offset the last reply gave.
 * Both compare the generation they started with after their co_await, so a reply overtaken by
 * another search or by the recents is dropped. List and state change through setGifs and setState,
 * which signal only real differences.
 */
#include "messages/GifSearch.h"

#include "net/Api.h"
#include "net/ApiError.h"
#include "net/SessionToken.h"
#include "wire/GifPage.h"

#include <QMetaEnum>
#include <QPointer>
#include <QSet>

namespace velmorra {

GifSearch::GifSearch(Api *api, SessionToken *token, std::function<QList<GifMedia>()> recents, QObject *parent)
    : QObject(parent), m_api(api), m_token(token), m_recents(std::move(recents))
{
}

QString GifSearch::stateName() const
{
    return QString::fromLatin1(QMetaEnum::fromType<State>().valueToKey(int(m_state)));
}

QString GifSearch::path(const QString &query, int offset)
{
    // A query "a&b" at offset 24 gives "gifs?q=a%26b&offset=24", so the query's own & cannot start
    // another parameter.
    return QStringLiteral("gifs?q=") + Api::queryValue(query) + QStringLiteral("&offset=") + QString::number(offset);
}

std::optional<QString> GifSearch::sessionToken() const
{
    if (!m_token)
        return std::nullopt;
    return m_token->current();
}

void GifSearch::setGifs(const QList<GifMedia> &gifs)
{
    if (gifs == m_gifs)
        return;
    m_gifs = gifs;
    emit gifsChanged();
}

void GifSearch::setState(State state, const QString &text)
{
    // Both parts count: a second failure with another text has to signal too.
    if (state == m_state && text == m_stateText)
        return;
    m_state = state;
    m_stateText = text;
    emit stateChanged();
}

QCoro::Task<> GifSearch::search(QString text)
{
    m_query = text.trimmed();
    const quint64 generation = ++m_generation;
    // Earlier results stay on show while the new ones load.
    if (m_gifs.isEmpty())
        setState(State::loading);
    QPointer self(this);
    std::optional<Wire::GifPage> page;
    std::optional<ApiError> apiError;
    bool otherFailure = false;
    // Named before the co_await: GCC 12 destroys a conditional's temporary
    // twice inside a co_await expression, which freed the stored token.
    auto token = sessionToken();
    try {
        page = co_await m_api->sendDecoded(QStringLiteral("GET"), path(m_query, 0), std::nullopt, std::move(token),
                                           &Wire::GifPage::fromJson);
    } catch (const ApiError &e) {
        apiError = e;
    } catch (...) {
        otherFailure = true;
    }
    // self comes first, as reading m_generation needs a living object. Failures are held until
    // here so that an overtaken one cannot clear newer results.
    if (!self || generation != m_generation)
        co_return;
    if (page) {
        m_next = page->next;
        setGifs(page->gifs);
        setState(page->gifs.isEmpty() ? State::empty : State::ready);
        co_return;
    }
    setGifs({});
    if (apiError && apiError->kind == ApiError::Kind::server && apiError->code == QLatin1String("gifsOff")) {
        setState(State::off, offText);
        co_return;
    }
    const QString userText = apiError && !otherFailure ? apiError->text() : QString();
    setState(State::failed, userText.isEmpty() ? failedText : userText);
}

QCoro::Task<> GifSearch::loadMore()
{
    if (!m_next || m_loadingMore || m_state != State::ready)
        co_return;
    m_loadingMore = true;
    const quint64 generation = m_generation;
    QPointer self(this);
    std::optional<Wire::GifPage> page;
    auto token = sessionToken();
    try {
        page = co_await m_api->sendDecodedOrNull(QStringLiteral("GET"), path(m_query, *m_next), std::nullopt,
                                                 std::move(token), &Wire::GifPage::fromJson);
    } catch (...) {
    }
    if (!self)
        co_return;
    // Cleared ahead of the generation check: an overtaken page would otherwise block further
    // paging for good.
    m_loadingMore = false;
    // A failed page leaves list, offset and state alone, so the same page can be asked for again.
    if (!page || generation != m_generation)
        co_return;
    // Ids already shown are skipped: a, b followed by a page b, c gives a, b, c.
    QSet<QString> listed;
    for (const auto &gif : m_gifs)
        listed.insert(gif.id);
    auto gifs = m_gifs;
    for (const auto &gif : page->gifs) {
        if (!listed.contains(gif.id))
            gifs.append(gif);
    }
    m_next = page->next;
    setGifs(gifs);
}

void GifSearch::showRecents()
{
    // Makes a search still under way drop its reply, which would replace the recents.
    ++m_generation;
    const auto recents = m_recents ? m_recents() : QList<GifMedia>();
    m_next.reset();
    setGifs(recents);
    setState(recents.isEmpty() ? State::empty : State::ready);
}

} // namespace velmorra
