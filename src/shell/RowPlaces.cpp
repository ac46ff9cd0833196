#include "shell/RowPlaces.h"

#include <QtDebug>

#include <algorithm>

namespace velmorra {

void RowPlaces::setRows(const QVariant &rows)
{
    m_rows = rows;
    m_model = qobject_cast<QAbstractItemModel *>(rows.value<QObject *>());
    connectModel();
    measureAll();
    emit rowsChanged();
}

void RowPlaces::setRowHeight(const QJSValue &rowHeight)
{
    m_rowHeight = rowHeight;
    measureAll();
    emit rowHeightChanged();
}

void RowPlaces::setSpacing(qreal spacing)
{
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    restack();
    emit spacingChanged();
}

void RowPlaces::setWidth(qreal width)
{
    if (width == m_width)
        return;
    m_width = width;
    measureAll();
    emit widthChanged();
}

qreal RowPlaces::fullHeight() const
{
    return m_starts.isEmpty() ? 0 : m_starts.last() + m_heights.last();
}

qreal RowPlaces::startOf(int row) const
{
    return row >= 0 && row < m_starts.size() ? m_starts.at(row) : 0;
}

qreal RowPlaces::heightAt(int row) const
{
    return row >= 0 && row < m_heights.size() ? m_heights.at(row) : 0;
}

int RowPlaces::rowAt(qreal at) const
{
    const auto after = std::upper_bound(m_starts.cbegin(), m_starts.cend(), at);
    return std::max(0, int(after - m_starts.cbegin()) - 1);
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

qreal RowPlaces::measure(int row) const
{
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
    const int rows = m_rowHeight.isCallable() ? sourceCount() : 0;
    m_heights.resize(rows);
    for (int i = 0; i < rows; ++i)
        m_heights[i] = measure(i);
    restack();
}

void RowPlaces::restack()
{
    m_starts.resize(m_heights.size());
    qreal at = 0;
    for (qsizetype i = 0; i < m_heights.size(); ++i) {
        m_starts[i] = at;
        at += m_heights.at(i) + m_spacing;
    }
    ++m_revision;
    emit placesChanged();
}

void RowPlaces::connectModel()
{
    for (const auto &connection : std::as_const(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    if (!m_model)
        return;
    auto *model = m_model.data();
    m_modelConnections << connect(model, &QAbstractItemModel::rowsInserted, this,
                                  [this](const QModelIndex &, int first, int last) {
                                      for (int i = first; i <= last; ++i)
                                          m_heights.insert(i, measure(i));
                                      restack();
                                  });
    m_modelConnections << connect(model, &QAbstractItemModel::rowsRemoved, this,
                                  [this](const QModelIndex &, int first, int last) {
                                      m_heights.remove(first, last - first + 1);
                                      restack();
                                  });
    m_modelConnections << connect(model, &QAbstractItemModel::rowsMoved, this,
                                  [this](const QModelIndex &, int start, int end, const QModelIndex &, int row) {
                                      const auto moved = m_heights.mid(start, end - start + 1);
                                      m_heights.remove(start, moved.size());
                                      const int to = row > start ? row - int(moved.size()) : row;
                                      for (qsizetype i = 0; i < moved.size(); ++i)
                                          m_heights.insert(to + i, moved.at(i));
                                      restack();
                                  });
    m_modelConnections << connect(model, &QAbstractItemModel::dataChanged, this,
                                  [this](const QModelIndex &from, const QModelIndex &to) {
                                      bool changed = false;
                                      for (int i = from.row(); i <= to.row() && i < m_heights.size(); ++i) {
                                          const qreal height = measure(i);
                                          changed = changed || height != m_heights.at(i);
                                          m_heights[i] = height;
                                      }
                                      if (changed)
                                          restack();
                                  });
    m_modelConnections << connect(model, &QAbstractItemModel::layoutChanged, this, &RowPlaces::measureAll);
    m_modelConnections << connect(model, &QAbstractItemModel::modelReset, this, &RowPlaces::measureAll);
}

} // namespace velmorra
