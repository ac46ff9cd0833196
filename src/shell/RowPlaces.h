#pragma once

#include <QAbstractItemModel>
#include <QJSValue>
#include <QList>
#include <QPointer>
#include <QVariant>

namespace velmorra {

// Where each row of a page list lies along the list, before its rows are
// made. Heights come from `rowHeight`, a function of the row's index that
// knows a row's height from what it shows, without making the row. A height
// is kept per row and asked again only for a row that comes or changes (or
// for all when the width or the function changes), so a change to one row
// of a long list costs one row.
class RowPlaces : public QObject {
    Q_OBJECT
    // The list's rows: a list model, or a list of values.
    Q_PROPERTY(QVariant rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(QJSValue rowHeight READ rowHeight WRITE setRowHeight NOTIFY rowHeightChanged)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY widthChanged)
    // The list's whole length, its rows and the gaps between them.
    Q_PROPERTY(qreal fullHeight READ fullHeight NOTIFY placesChanged)
    Q_PROPERTY(int count READ count NOTIFY placesChanged)
    // Told with `placesChanged`, for bindings that ask `heightAt`.
    Q_PROPERTY(int revision READ revision NOTIFY placesChanged)

public:
    using QObject::QObject;

    QVariant rows() const { return m_rows; }
    void setRows(const QVariant &rows);
    QJSValue rowHeight() const { return m_rowHeight; }
    void setRowHeight(const QJSValue &rowHeight);
    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    qreal fullHeight() const;
    int count() const { return int(m_heights.size()); }
    int revision() const { return m_revision; }

    Q_INVOKABLE qreal startOf(int row) const;
    Q_INVOKABLE qreal heightAt(int row) const;
    // The row that lies at `at` along the list (the last one past its end).
    Q_INVOKABLE int rowAt(qreal at) const;

signals:
    void rowsChanged();
    void rowHeightChanged();
    void spacingChanged();
    void widthChanged();
    void placesChanged();

private:
    int sourceCount() const;
    qreal measure(int row) const;
    void measureAll();
    void restack();
    void connectModel();

    QVariant m_rows;
    QPointer<QAbstractItemModel> m_model;
    QList<QMetaObject::Connection> m_modelConnections;
    QJSValue m_rowHeight;
    qreal m_spacing = 0;
    qreal m_width = 0;
    QList<qreal> m_heights;
    QList<qreal> m_starts;
    int m_revision = 0;
};

} // namespace velmorra
