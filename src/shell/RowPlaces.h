#pragma once

#include <QAbstractItemModel>
#include <QJSValue>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>

#include <optional>

namespace velmorra {

// Where each row of a page list lies along the list, and the reader's place
// on the page while the rows change under it.
//
// Heights come from `rowHeight`, a number for rows of one height or a
// function of the row's index that knows a row's height from what it shows,
// without making the row. A height is kept per row and asked again only for
// a row that changes (or for all when the width changes), so a change to one
// row of a long list costs one row.
//
// With `keepsPlace`, a change of the rows or of the page above the list moves
// the page's scroll in the same step, before the window draws again: the row
// under the pointer stays where it is on screen, or without a pointer over
// the list the first row in sight. When that row itself moves elsewhere in
// the list or leaves it, it goes without the page: the rows before it hold
// the place, and the rows after it close the gap. A row that then lands in
// that gap, before the reader scrolls or moves the pointer, takes the place
// again, so a row that goes and comes back leaves every row where it was.
// Without a row under a resting pointer, a page at its very top stays at its
// top. A glide the reader started goes on.
//
// The row under the resting pointer (`pointedRow`) is the one the reader is
// about to press: it is chosen when the pointer moves or the reader's own
// scroll ends, and it holds the place it then had on screen through every
// change until it leaves the list, even at the page's top; its model may
// keep it from moving in the order meanwhile. The page never rests past its
// end nor above its top: there, the end wins.
class RowPlaces : public QObject {
    Q_OBJECT
    // The list's rows: a list model, or a list of values. They are measured
    // as soon as they are set, before the view makes a row of them.
    Q_PROPERTY(QVariant rows READ rows WRITE setRows NOTIFY rowsChanged)
    // The view that shows the rows. The places follow a change of the rows
    // only while the view holds them, and after the view has heard of it:
    // keeping the reader's place asks the view where its rows now are.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(QJSValue rowHeight READ rowHeight WRITE setRowHeight NOTIFY rowHeightChanged)
    Q_PROPERTY(qreal spacing MEMBER m_spacing NOTIFY spacingChanged)
    Q_PROPERTY(qreal width MEMBER m_width NOTIFY widthChanged)
    // The list's whole length, its rows and the gaps between them.
    Q_PROPERTY(qreal fullHeight READ fullHeight NOTIFY placesChanged)
    Q_PROPERTY(int count READ count NOTIFY placesChanged)
    // Told with `placesChanged`, for bindings that ask `heightAt`.
    Q_PROPERTY(int revision READ revision NOTIFY placesChanged)

    Q_PROPERTY(bool keepsPlace MEMBER m_keepsPlace NOTIFY keepsPlaceChanged)
    // The page's scroll view (a Flickable), and the item whose top is the
    // first row's top.
    Q_PROPERTY(QQuickItem *scroll READ scroll WRITE setScroll NOTIFY scrollChanged)
    Q_PROPERTY(QQuickItem *list READ list WRITE setList NOTIFY listChanged)
    // Where the pointer rests, in the window, while it is over the page.
    Q_PROPERTY(bool pointing MEMBER m_pointing NOTIFY pointerChanged)
    Q_PROPERTY(QPointF pointer MEMBER m_pointer NOTIFY pointerChanged)
    // The row under the resting pointer, -1 for none.
    Q_PROPERTY(int pointedRow READ pointedRow NOTIFY pointedRowChanged)

public:
    explicit RowPlaces(QObject *parent = nullptr);

    QVariant rows() const { return m_rows; }
    void setRows(const QVariant &rows);
    QJSValue rowHeight() const { return m_rowHeight; }
    void setRowHeight(const QJSValue &rowHeight);
    qreal fullHeight() const;
    int revision() const { return m_revision; }

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);
    QQuickItem *scroll() const { return m_scroll; }
    void setScroll(QQuickItem *scroll);
    QQuickItem *list() const { return m_list; }
    void setList(QQuickItem *list);
    int pointedRow() const { return m_pointed.isValid() ? m_pointed.row() : -1; }

    // The rows, without those still leaving.
    int count() const { return int(m_slotOfRow.size()); }
    Q_INVOKABLE qreal startOf(int row) const;
    Q_INVOKABLE qreal heightAt(int row) const;
    // The row that lies at `at` along the list, or the first after it when a
    // row leaving lies there (the last one past the list's end).
    Q_INVOKABLE int rowAt(qreal at) const;
    // A row the model no longer holds stays in the view, at `at` along the
    // list, while it fades out in its slot: the rows after it stay where
    // they are until the view lets it go (`rowLeft`, in the order they left).
    Q_INVOKABLE void holdPlace(qreal at, qreal height);
    Q_INVOKABLE void rowLeft();

signals:
    void rowsChanged();
    void rowHeightChanged();
    void viewChanged();
    void spacingChanged();
    void widthChanged();
    void placesChanged();
    void keepsPlaceChanged();
    void scrollChanged();
    void listChanged();
    void pointerChanged();
    void pointedRowChanged();

private slots:
    void pageScrolled();
    void connectModel();
    void pickPointed();
    void keepWithinEnds();

private:
    // The rows the reader looks at, first the one kept, then the rows
    // before it, each with its top on screen (from the page's top edge),
    // chosen before a change; `read` is the first one's row then.
    struct Anchor {
        QList<QPersistentModelIndex> rows;
        QList<qreal> at;
        int read = -1;
    };
    // Where the row the reader read left: after the row `after`, or at the
    // list's top.
    struct Gap {
        QPersistentModelIndex after;
        bool atListTop = false;
    };

    int sourceCount() const;
    int slotOf(int row) const;
    qreal measure(int row) const;
    void measureAll();
    void restack();
    void layOutView();

    void watchListTop();
    // The page's content, which the list and the page's top edge are placed on.
    QQuickItem *content() const;
    qreal listTop() const;
    qreal pageTop() const;
    bool atPageTop() const;
    bool reading(qreal top, qreal *pointerAt) const;

    // The row at `at` along the list, or the last before it when a row
    // leaving lies there (-1 when none does).
    int rowRead(qreal at) const;
    void tellPointed();
    // Rows about to land before row `landing` (-1 for other changes).
    void chooseAnchor(int landing = -1);
    // Rows `first` to `last` are about to leave their places.
    void leaveAnchor(int first, int last);
    void keepAnchor();
    void listMoved();
    void scrollBy(qreal delta);
    // The page's scroll at its end, once the list's holder has the list's
    // whole length.
    qreal pageEnd() const;

    QVariant m_rows;
    QPointer<QAbstractItemModel> m_model;
    QPointer<QQuickItem> m_view;
    QMetaObject::Connection m_viewConnection;
    QList<QMetaObject::Connection> m_modelConnections;
    QJSValue m_rowHeight;
    qreal m_spacing = 0;
    qreal m_width = 0;
    // One slot per row, in order, and one per row leaving in its place,
    // numbered in the order they left.
    struct Slot {
        qreal height = 0;
        quint64 left = 0;
    };
    QList<Slot> m_slots;
    QList<qreal> m_starts;
    QList<int> m_slotOfRow;
    quint64 m_leftCount = 0;
    // Within the model's removal of rows, before the page follows it.
    bool m_changing = false;
    int m_revision = 0;
    int m_toldRevision = -1;
    bool m_tellingPlaces = false;

    bool m_keepsPlace = false;
    QPointer<QQuickItem> m_scroll;
    QPointer<QQuickItem> m_list;
    QList<QMetaObject::Connection> m_listConnections;
    qreal m_seenListTop = 0;
    bool m_pointing = false;
    QPointF m_pointer;
    // The row under the resting pointer, and its top on screen (from the
    // page's top edge) when it was chosen.
    QPersistentModelIndex m_pointed;
    qreal m_pointedAt = 0;
    int m_toldPointed = -1;
    bool m_telling = false;
    Anchor m_anchor;
    std::optional<Gap> m_gap;
    bool m_scrolling = false;
    qreal m_owed = 0;
    // The speed of the reader's glide that steps stopped and started again.
    std::optional<qreal> m_glide;
};

} // namespace velmorra
