#include "shell/RowPlaces.h"

#include <QtDebug>

#include <algorithm>

namespace velmorra {

namespace {

// The row the reader reads, and the rows before it in case it leaves with
// the change: enough for a screenful of the shortest rows.
constexpr int keptRows = 12;

// Tells what `now` reads until it stays as told: a listener that changes it
// while it hears of the last value is told of the new one once every
// listener is done, not from within its own handling.
template <typename Read, typename Tell>
void tellSettled(bool &telling, Read now, int &told, Tell tell)
{
    if (telling)
        return;
    telling = true;
    while (now() != told) {
        told = now();
        tell();
    }
    telling = false;
}

} // namespace

RowPlaces::RowPlaces(QObject *parent) : QObject(parent)
{
    connect(this, &RowPlaces::spacingChanged, this, &RowPlaces::restack);
    connect(this, &RowPlaces::widthChanged, this, &RowPlaces::measureAll);
    // The place a row left is the reader's only while they look where it was.
    connect(this, &RowPlaces::pointerChanged, this, [this] { m_gap.reset(); });
    connect(this, &RowPlaces::pointerChanged, this, &RowPlaces::pickPointed);
    connect(this, &RowPlaces::keepsPlaceChanged, this, &RowPlaces::pickPointed);
}

void RowPlaces::setRows(const QVariant &rows)
{
    // Bindings hand the same rows again when what they read changes: a
    // measure of every row for nothing.
    if (rows == m_rows)
        return;
    m_rows = rows;
    m_model = qobject_cast<QAbstractItemModel *>(rows.value<QObject *>());
    connectModel();
    measureAll();
    emit rowsChanged();
}

void RowPlaces::setView(QQuickItem *view)
{
    if (view == m_view)
        return;
    disconnect(m_viewConnection);
    m_view = view;
    // The view connects to its model's changes when it takes the model,
    // before it tells of it: connecting then puts the places after it.
    if (m_view)
        m_viewConnection = connect(m_view, SIGNAL(modelChanged()), this, SLOT(connectModel()));
    connectModel();
    emit viewChanged();
}

void RowPlaces::setRowHeight(const QJSValue &rowHeight)
{
    if (rowHeight.strictlyEquals(m_rowHeight))
        return;
    m_rowHeight = rowHeight;
    measureAll();
    emit rowHeightChanged();
}

void RowPlaces::setScroll(QQuickItem *scroll)
{
    if (scroll == m_scroll)
        return;
    m_scroll = scroll;
    watchListTop();
    emit scrollChanged();
}

void RowPlaces::setList(QQuickItem *list)
{
    if (list == m_list)
        return;
    if (m_list)
        disconnect(m_list, &QQuickItem::visibleChanged, this, &RowPlaces::pickPointed);
    m_list = list;
    if (m_list)
        connect(m_list, &QQuickItem::visibleChanged, this, &RowPlaces::pickPointed);
    watchListTop();
    emit listChanged();
}

qreal RowPlaces::fullHeight() const
{
    return m_starts.isEmpty() ? 0 : m_starts.last() + m_slots.last().height;
}

qreal RowPlaces::startOf(int row) const
{
    return row >= 0 && row < m_slotOfRow.size() ? m_starts.at(m_slotOfRow.at(row)) : 0;
}

qreal RowPlaces::heightAt(int row) const
{
    return row >= 0 && row < m_slotOfRow.size() ? m_slots.at(m_slotOfRow.at(row)).height : 0;
}

int RowPlaces::rowRead(qreal at) const
{
    const auto after = std::upper_bound(m_starts.cbegin(), m_starts.cend(), at);
    const int slot = std::max(0, int(after - m_starts.cbegin()) - 1);
    const auto row = std::lower_bound(m_slotOfRow.cbegin(), m_slotOfRow.cend(), slot);
    if (row != m_slotOfRow.cend() && *row == slot)
        return int(row - m_slotOfRow.cbegin());
    return int(row - m_slotOfRow.cbegin()) - 1;
}

int RowPlaces::rowAt(qreal at) const
{
    if (m_slotOfRow.isEmpty())
        return 0;
    const auto after = std::upper_bound(m_starts.cbegin(), m_starts.cend(), at);
    const int slot = std::max(0, int(after - m_starts.cbegin()) - 1);
    const auto row = std::lower_bound(m_slotOfRow.cbegin(), m_slotOfRow.cend(), slot);
    return row == m_slotOfRow.cend() ? int(m_slotOfRow.size()) - 1 : int(row - m_slotOfRow.cbegin());
}

void RowPlaces::holdPlace(qreal at, qreal height)
{
    // Within a removal, the page follows the place chosen before it.
    if (!m_changing)
        chooseAnchor();
    const auto slot = std::lower_bound(m_starts.cbegin(), m_starts.cend(), at - 0.5) - m_starts.cbegin();
    m_slots.insert(slot, Slot{height, ++m_leftCount});
    restack();
    if (!m_changing)
        keepAnchor();
}

void RowPlaces::rowLeft()
{
    const auto first = std::min_element(m_slots.cbegin(), m_slots.cend(), [](const Slot &a, const Slot &b) {
        return (a.left ? a.left : UINT64_MAX) < (b.left ? b.left : UINT64_MAX);
    });
    if (first == m_slots.cend() || !first->left)
        return;
    chooseAnchor();
    m_slots.removeAt(first - m_slots.cbegin());
    restack();
    keepAnchor();
}

int RowPlaces::sourceCount() const
{
    if (m_model)
        return m_model->rowCount();
    if (m_rows.canConvert<QVariantList>())
        return int(m_rows.value<QVariantList>().size());
    const auto value = m_rows.value<QJSValue>();
    return value.isArray() ? value.property(QStringLiteral("length")).toInt() : 0;
}

// The slot of `row`, or of the row after the last.
int RowPlaces::slotOf(int row) const
{
    return row < m_slotOfRow.size() ? m_slotOfRow.at(row) : int(m_slots.size());
}

qreal RowPlaces::measure(int row) const
{
    if (m_rowHeight.isNumber())
        return m_rowHeight.toNumber();
    if (!m_rowHeight.isCallable())
        return 0;
    const auto height = QJSValue(m_rowHeight).call({QJSValue(row)});
    if (height.isError()) {
        qWarning() << "RowPlaces: a row's height:" << height.toString();
        return 0;
    }
    return height.toNumber();
}

void RowPlaces::measureAll()
{
    const int rows = m_rowHeight.isUndefined() || m_rowHeight.isNull() ? 0 : sourceCount();
    m_slots.clear();
    for (int i = 0; i < rows; ++i)
        m_slots.append(Slot{measure(i)});
    restack();
}

void RowPlaces::restack()
{
    m_starts.resize(m_slots.size());
    m_slotOfRow.clear();
    qreal at = 0;
    for (qsizetype i = 0; i < m_slots.size(); ++i) {
        m_starts[i] = at;
        at += m_slots.at(i).height + m_spacing;
        if (!m_slots.at(i).left)
            m_slotOfRow.append(int(i));
    }
    ++m_revision;
    // A listener may change the places while it hears of the last change (a
    // view that, following the new length, lays out a row that starts to
    // leave): the new places are told once the listeners are done with the
    // last, not within their handling of it.
    tellSettled(m_tellingPlaces, [this] { return m_revision; }, m_toldRevision, [this] { emit placesChanged(); });
}

void RowPlaces::connectModel()
{
    for (const auto &connection : std::as_const(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    m_gap.reset();
    pickPointed();
    if (!m_model || !m_view || m_view->property("model").value<QObject *>() != m_model)
        return;
    auto *model = m_model.data();
    const auto before = [this] { chooseAnchor(); };
    m_modelConnections << connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                                  [this](const QModelIndex &, int first) { chooseAnchor(first); });
    m_modelConnections << connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                                  [this](const QModelIndex &, int first, int last) {
                                      chooseAnchor();
                                      leaveAnchor(first, last);
                                  });
    m_modelConnections << connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this,
                                  [this](const QModelIndex &, int start, int end, const QModelIndex &, int row) {
                                      if (m_gap && m_gap->after.isValid() && m_gap->after.row() >= start
                                          && m_gap->after.row() <= end)
                                          m_gap.reset();
                                      chooseAnchor(row);
                                      // Rows that move elsewhere go alone: the rows that
                                      // stay hold the place, as if the moved ones had left.
                                      leaveAnchor(start, end);
                                  });
    m_modelConnections << connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, before);
    m_modelConnections << connect(model, &QAbstractItemModel::modelAboutToBeReset, this, before);

    m_modelConnections << connect(model, &QAbstractItemModel::rowsInserted, this,
                                  [this](const QModelIndex &, int first, int last) {
                                      const int at = slotOf(first);
                                      for (int i = first; i <= last; ++i)
                                          m_slots.insert(at + i - first, Slot{measure(i)});
                                      restack();
                                      keepAnchor();
                                      tellPointed();
                                  });
    m_modelConnections << connect(model, &QAbstractItemModel::rowsRemoved, this,
                                  [this](const QModelIndex &, int first, int last) {
                                      for (int i = last; i >= first; --i)
                                          m_slots.removeAt(slotOf(i));
                                      restack();
                                      // The rows that fade out in their slots hold them
                                      // before the page follows the change.
                                      m_changing = true;
                                      layOutView();
                                      m_changing = false;
                                      keepAnchor();
                                      tellPointed();
                                  });
    m_modelConnections << connect(model, &QAbstractItemModel::rowsMoved, this,
                                  [this](const QModelIndex &, int start, int end, const QModelIndex &, int row) {
                                      const auto first = m_slots.begin() + slotOf(start);
                                      const auto last = m_slots.begin() + slotOf(end) + 1;
                                      const auto before = m_slots.begin() + slotOf(row);
                                      if (before > first)
                                          std::rotate(first, last, before);
                                      else
                                          std::rotate(before, first, last);
                                      layOutView();
                                      restack();
                                      keepAnchor();
                                      tellPointed();
                                  });
    m_modelConnections << connect(model, &QAbstractItemModel::dataChanged, this,
                                  [this](const QModelIndex &from, const QModelIndex &to) {
                                      chooseAnchor();
                                      bool changed = false;
                                      for (int i = from.row(); i <= to.row() && i < m_slotOfRow.size(); ++i) {
                                          const qreal height = measure(i);
                                          auto &slot = m_slots[m_slotOfRow.at(i)];
                                          changed = changed || height != slot.height;
                                          slot.height = height;
                                      }
                                      if (changed)
                                          restack();
                                      keepAnchor();
                                  });
    const auto all = [this] {
        m_gap.reset();
        measureAll();
        keepAnchor();
        tellPointed();
    };
    m_modelConnections << connect(model, &QAbstractItemModel::layoutChanged, this, all);
    m_modelConnections << connect(model, &QAbstractItemModel::modelReset, this, all);
}

// The view lays out a change of the rows when the window next polishes it,
// and tells of the origin a move gives it only when it next scrolls: laid
// out now, its rows, and the rows it holds while they fade out, follow the
// places in the same step.
void RowPlaces::layOutView()
{
    if (m_view && m_view->metaObject()->indexOfMethod("forceLayout()") >= 0)
        QMetaObject::invokeMethod(m_view, "forceLayout");
}

void RowPlaces::watchListTop()
{
    for (const auto &connection : std::as_const(m_listConnections))
        disconnect(connection);
    m_listConnections.clear();
    if (!m_scroll || !m_list)
        return;
    // The list moves on the page when a block above it, or an item holding
    // it, moves or changes height: each of them tells its own y.
    m_listConnections << connect(m_scroll, SIGNAL(contentYChanged()), this, SLOT(pageScrolled()));
    // The row under the pointer is chosen again once the reader's own
    // scroll ends: while it goes, rows pass under a pointer that rests.
    m_listConnections << connect(m_scroll, SIGNAL(movingChanged()), this, SLOT(pickPointed()));
    // The page never rests past its end, whatever changes its length.
    m_listConnections << connect(m_scroll, SIGNAL(contentHeightChanged()), this, SLOT(keepWithinEnds()));
    m_listConnections << connect(m_scroll, &QQuickItem::heightChanged, this, &RowPlaces::keepWithinEnds);
    for (auto *item = m_list.data(); item && item != content(); item = item->parentItem())
        m_listConnections << connect(item, &QQuickItem::yChanged, this, &RowPlaces::listMoved);
    m_seenListTop = listTop();
}

QQuickItem *RowPlaces::content() const
{
    return m_scroll->property("contentItem").value<QQuickItem *>();
}

qreal RowPlaces::listTop() const
{
    return m_list->mapToItem(content(), QPointF(0, 0)).y();
}

qreal RowPlaces::pageTop() const
{
    return m_scroll->mapToItem(content(), QPointF(0, 0)).y();
}

bool RowPlaces::atPageTop() const
{
    return m_scroll->property("contentY").toReal() <= m_scroll->property("originY").toReal() + 0.5;
}

// Whether the reader reads the list: the pointer rests on one of its rows
// (`pointerAt`, along the list), or the page is scrolled into it. `top` is
// the page's top edge along the list.
bool RowPlaces::reading(qreal top, qreal *pointerAt) const
{
    const qreal from = std::max<qreal>(0, top);
    const qreal to = std::min(fullHeight(), top + m_scroll->height());
    *pointerAt = -1;
    if (m_pointing) {
        const QPointF at = m_scroll->mapFromScene(m_pointer);
        if (at.y() >= 0 && at.y() < m_scroll->height() && top + at.y() >= from && top + at.y() < to)
            *pointerAt = top + at.y();
    }
    return from < to && (*pointerAt >= 0 || top > 0);
}

void RowPlaces::chooseAnchor(int landing)
{
    m_anchor = {};
    if (!m_keepsPlace || m_scrolling || !m_scroll || !m_list || !m_model || m_slotOfRow.isEmpty()
        || !m_list->isVisible())
        return;
    const qreal top = pageTop() - listTop();
    int read = pointedRow();
    qreal readAt = m_pointedAt;
    if (read < 0 || read >= m_slotOfRow.size()) {
        qreal pointerAt = -1;
        if (atPageTop() || !reading(top, &pointerAt))
            return;
        read = rowRead(pointerAt >= 0 ? pointerAt : std::max<qreal>(0, top));
        const int gapRow = !m_gap ? -1 : m_gap->atListTop ? 0 : m_gap->after.isValid() ? m_gap->after.row() + 1 : -1;
        if (landing >= 0 && landing == gapRow) {
            // A row that lands where the reader's row left takes its place: the
            // rows before it hold theirs.
            read = m_gap->after.isValid() ? m_gap->after.row() : -1;
            m_gap.reset();
        }
        readAt = startOf(read) - top;
    }
    m_anchor.read = read;
    for (int i = read; i >= 0 && m_anchor.rows.size() < keptRows; --i) {
        m_anchor.rows.append(QPersistentModelIndex(m_model->index(i, 0)));
        m_anchor.at.append(i == read ? readAt : startOf(i) - top);
    }
}

void RowPlaces::leaveAnchor(int first, int last)
{
    if (m_anchor.rows.isEmpty())
        return;
    const bool readRowLeaves = m_anchor.read >= first && m_anchor.read <= last;
    for (auto i = m_anchor.rows.size() - 1; i >= 0; --i) {
        const int row = m_anchor.rows.at(i).row();
        if (row >= first && row <= last) {
            m_anchor.rows.removeAt(i);
            m_anchor.at.removeAt(i);
        }
    }
    // The row the reader reads goes: its place stays theirs, for a row that
    // comes back to it, after the nearest row before it that stays.
    if (!readRowLeaves)
        return;
    if (!m_anchor.rows.isEmpty())
        m_gap = Gap{m_anchor.rows.first(), false};
    else if (first == 0)
        m_gap = Gap{{}, true};
}

void RowPlaces::keepAnchor()
{
    const auto anchor = std::exchange(m_anchor, {});
    // The view, following the new scroll, may take in its own change of the
    // rows (a row that starts to leave in its slot): the scroll follows it.
    for (int pass = 0; pass < 3; ++pass) {
        const int revision = m_revision;
        const auto row = std::find_if(anchor.rows.cbegin(), anchor.rows.cend(), [this](const QPersistentModelIndex &row) {
            return row.isValid() && row.row() < m_slotOfRow.size();
        });
        if (row == anchor.rows.cend())
            break;
        m_owed = 0;
        scrollBy(listTop() + startOf(row->row()) - anchor.at.at(row - anchor.rows.cbegin()) - pageTop());
        if (m_revision == revision)
            return;
    }
    keepWithinEnds();
}

void RowPlaces::listMoved()
{
    if (!m_scroll || !m_list)
        return;
    const qreal was = std::exchange(m_seenListTop, listTop());
    if (!m_keepsPlace || m_scrolling || qFuzzyCompare(was + 1, m_seenListTop + 1) || !m_list->isVisible())
        return;
    const int pointed = pointedRow();
    if (pointed >= 0 && pointed < m_slotOfRow.size()) {
        m_owed = 0;
        scrollBy(m_seenListTop + startOf(pointed) - m_pointedAt - pageTop());
        return;
    }
    qreal pointerAt = -1;
    if (!atPageTop() && reading(pageTop() - was, &pointerAt))
        scrollBy(m_seenListTop - was);
    else
        keepWithinEnds();
}

void RowPlaces::pageScrolled()
{
    if (m_scrolling)
        return;
    m_gap.reset();
    m_owed = 0;
    m_glide.reset();
}

void RowPlaces::pickPointed()
{
    m_pointed = QPersistentModelIndex();
    if (m_keepsPlace && m_pointing && m_scroll && m_list && m_model && m_list->isVisible()
        && m_slotOfRow.size() == sourceCount() && !m_scroll->property("moving").toBool()) {
        const qreal top = pageTop() - listTop();
        qreal pointerAt = -1;
        reading(top, &pointerAt);
        const int row = pointerAt >= 0 ? rowRead(pointerAt) : -1;
        // A row, or the gap after it; not a row that fades out there.
        if (row >= 0 && pointerAt < startOf(row) + heightAt(row) + m_spacing) {
            m_pointed = QPersistentModelIndex(m_model->index(row, 0));
            m_pointedAt = startOf(row) - top;
        }
    }
    tellPointed();
}

void RowPlaces::tellPointed()
{
    // A listener may move the rows while it hears of the pointed row (its
    // model holds her in the order): the row she then lies at is told once
    // the listeners are done with the last, not within their handling of it.
    tellSettled(m_telling, [this] { return pointedRow(); }, m_toldPointed, [this] { emit pointedRowChanged(); });
}

qreal RowPlaces::pageEnd() const
{
    // The item holding the list follows its length, at once or springing:
    // the page ends where the list's whole length puts it.
    const qreal length = m_scroll->property("contentHeight").toReal() - m_list->height() + fullHeight();
    const qreal origin = m_scroll->property("originY").toReal();
    return origin + std::max<qreal>(0, std::floor(length - m_scroll->height()));
}

void RowPlaces::keepWithinEnds()
{
    if (!m_keepsPlace || m_scrolling || !m_scroll || !m_list || !m_list->isVisible())
        return;
    // The page may take its new length after a block above the list has
    // moved it: the row under the pointer goes back where it was, as far as
    // the new ends allow.
    const int pointed = pointedRow();
    if (pointed >= 0 && pointed < m_slotOfRow.size()) {
        m_owed = 0;
        scrollBy(listTop() + startOf(pointed) - m_pointedAt - pageTop());
        return;
    }
    const qreal past = m_scroll->property("contentY").toReal() - pageEnd();
    if (past > 0.5) {
        m_owed = 0;
        scrollBy(-past);
    }
}

void RowPlaces::scrollBy(qreal delta)
{
    // The page's scroll is kept to whole pixels (the page would round it
    // itself at its next change of length): what a step leaves out is owed
    // to the next one, so that steps do not add up to a drift.
    const qreal contentY = m_scroll->property("contentY").toReal();
    const qreal origin = m_scroll->property("originY").toReal();
    const qreal wanted = std::clamp(contentY + delta + m_owed, origin, pageEnd());
    if (std::abs(wanted - contentY) >= 0.5) {
        // Setting the scroll stops a glide: it goes on from the new place
        // at the speed it had, the same for every step taken before it
        // moves again.
        const bool gliding = m_scroll->property("flickingVertically").toBool();
        if (gliding && !m_glide)
            m_glide = m_scroll->property("verticalVelocity").toReal();
        m_scrolling = true;
        m_scroll->setProperty("contentY", std::round(wanted));
        if (gliding)
            QMetaObject::invokeMethod(m_scroll, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -*m_glide));
        m_scrolling = false;
    }
    m_owed = wanted - m_scroll->property("contentY").toReal();
}

} // namespace velmorra
