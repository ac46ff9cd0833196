/*
 * Turns the search field and the mood chips into GIF searches and lays the results out in two
 * columns. Typed text takes precedence; with an empty field the selected mood decides. Results
 * come back through the search object's signals: `layout()` refills both columns, and state
 * changes are passed on. The search object is created once, on first need, with the services known
 * at that moment, so `setServices()` has to come before the first `setStore()` or `select()`.
 */
#include "messages/GifPicker.h"

#include "games/GamesStore.h"
#include "games/GifRecents.h"
#include "hub/HubContext.h"

#include <algorithm>

namespace velmorra {

const QList<GifPicker::Mood> &GifPicker::moodTable()
{
    static const QList<Mood> moods{
        {QStringLiteral("trending"), QStringLiteral("Tendances"), QString()},
        {QStringLiteral("gg"), QStringLiteral("GG"), QStringLiteral("gg")},
        {QStringLiteral("bravo"), QStringLiteral("Bravo"), QStringLiteral("bravo")},
        {QStringLiteral("mdr"), QStringLiteral("Mdr"), QStringLiteral("mdr")},
        {QStringLiteral("rage"), QStringLiteral("Rage"), QStringLiteral("rage")},
        {QStringLiteral("win"), QStringLiteral("Victoire"), QStringLiteral("victory")},
        {QStringLiteral("lose"), QStringLiteral("Perdu"), QStringLiteral("fail")},
        {QStringLiteral("shock"), QStringLiteral("Choqué"), QStringLiteral("choqué")},
        {QStringLiteral("hello"), QStringLiteral("Salut"), QStringLiteral("salut")},
        {QStringLiteral("play"), QStringLiteral("On joue ?"), QStringLiteral("let's play")},
        {QStringLiteral("sleep"), QStringLiteral("Dodo"), QStringLiteral("dodo")},
    };
    return moods;
}

GifPicker::GifPicker(QObject *parent) : QObject(parent) {}

GifPicker::~GifPicker()
{
    // The pending callback captures this object and must not run after it is gone.
    m_debounce.cancel();
}

void GifPicker::setServices(Api *api, SessionToken *token, Defaults *defaults, Clock *clock)
{
    m_api = api;
    m_token = token;
    m_defaults = defaults;
    m_clock = clock;
}

void GifPicker::ensureSearch()
{
    if (m_search)
        return;
    // The hub context is consulted only when no Api was given, and then it replaces all four
    // services together.
    if (!m_api) {
        if (auto *context = HubContext::current())
            setServices(context->api, context->token, context->defaults, context->clock);
    }
    // The recents are read through a callback at the time of use, so they follow the store set by
    // then.
    m_search = std::make_unique<GifSearch>(m_api, m_token, [this] { return recents(); });
    connect(m_search.get(), &GifSearch::gifsChanged, this, &GifPicker::layout);
    connect(m_search.get(), &GifSearch::stateChanged, this, &GifPicker::stateChanged);
}

void GifPicker::setStore(GamesStore *store)
{
    if (store == m_store)
        return;
    // Assigned before the search starts, because `recents()` takes the user's key from the store.
    m_store = store;
    ensureSearch();
    emit storeChanged();
    run();
}

QList<GifMedia> GifPicker::recents() const
{
    if (!m_defaults)
        return {};
    return m_store ? GifRecents::all(*m_defaults, m_store->gifRecentsKey()) : GifRecents::all(*m_defaults);
}

bool GifPicker::hasRecents() const
{
    return !recents().isEmpty();
}

void GifPicker::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    // Each edit restarts the wait: "g" typed at 0 ms and "gg" at 200 ms give one search, at 550
    // ms. Cancelling before the empty case keeps an old timer from running the mood a second time.
    m_debounce.cancel();
    if (m_text.isEmpty()) {
        run();
        return;
    }
    if (m_clock)
        m_debounce = m_clock->after(debounceMs, [this] { run(); }, this);
}

void GifPicker::run()
{
    ensureSearch();
    // Emptying the field brings back the mood that was selected before typing.
    if (m_text.isEmpty())
        select(m_mood);
    else if (m_api)
        m_search->search(m_text);
}

void GifPicker::select(const QString &moodId)
{
    ensureSearch();
    // Only the signal depends on a change. The search below runs for the same mood too, which
    // `run()` relies on when it passes `m_mood` back in.
    if (moodId != m_mood) {
        m_mood = moodId;
        emit moodChanged();
    }
    // This id has no entry in `moodTable()`, so it must be handled before the lookup, which would
    // leave it with an empty query.
    if (moodId == QLatin1String("recent")) {
        m_search->showRecents();
        return;
    }
    // Stays empty for an id not in the table, which then searches the same as "trending".
    QString query;
    for (const auto &mood : moodTable()) {
        if (mood.id == moodId)
            query = mood.query;
    }
    if (m_api)
        m_search->search(query);
}

QString GifPicker::state() const
{
    return m_search ? m_search->stateName() : QStringLiteral("idle");
}

QString GifPicker::stateText() const
{
    return m_search ? m_search->stateText() : QString();
}

QStringList GifPicker::triggerIds() const
{
    QStringList ids;
    if (!m_search)
        return ids;
    const auto &gifs = m_search->gifs();
    // With 50 GIFs the ids start at index 44; with 4 the difference is -2 and is raised to 0, so
    // all four count.
    for (auto i = std::max<qsizetype>(0, gifs.size() - triggerCount); i < gifs.size(); ++i)
        ids.append(gifs.at(i).id);
    return ids;
}

QVariantList GifPicker::moods() const
{
    QVariantList out;
    for (const auto &mood : moodTable())
        out.append(QVariantMap{{QStringLiteral("id"), mood.id}, {QStringLiteral("title"), mood.title}});
    return out;
}

double GifPicker::weight(const GifMedia &gif)
{
    if (gif.width <= 0)
        return 1.0;
    // A GIF 100 wide and 300 high has a ratio of 3.0 and is held to 2.0, so one extreme shape
    // cannot outweigh many others in a column.
    return std::clamp(gif.height / gif.width, 0.4, 2.0);
}

std::pair<QList<GifMedia>, QList<GifMedia>> GifPicker::split(const QList<GifMedia> &gifs)
{
    std::pair<QList<GifMedia>, QList<GifMedia>> columns;
    double left = 0;
    double right = 0;
    for (const auto &gif : gifs) {
        // Weights 1.0, 0.5, 0.5 and 1.0 go left, right, right, then left on the tie at 1.0. A
        // GIF's place depends only on those before it, so results added at the end leave the
        // earlier ones where they are.
        if (left <= right) {
            columns.first.append(gif);
            left += weight(gif);
        } else {
            columns.second.append(gif);
            right += weight(gif);
        }
    }
    return columns;
}

void GifPicker::cellShown(const QString &gifId)
{
    // The ids are taken from the current results, so a cell left over from an earlier list asks
    // for nothing unless its id is among the last ones again.
    if (m_search && triggerIds().contains(gifId))
        m_search->loadMore();
}

double GifPicker::weightOf(const QVariant &gif) const
{
    return weight(gif.value<GifMedia>());
}

void GifPicker::layout()
{
    // `m_search` needs no null check: this slot is reached only through that object's own signal.
    const auto [left, right] = split(m_search->gifs());
    m_left.assign(left);
    m_right.assign(right);
    // Sent once both columns are filled, so a handler does not see one new and one old column.
    emit gifsChanged();
}

} // namespace velmorra
