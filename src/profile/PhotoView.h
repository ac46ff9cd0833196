#pragma once

#include "profile/CropModel.h"

#include <QPointer>
#include <QQuickPaintedItem>

namespace velmorra {

// Draws the crop model's photo stretched over the item, which the crop
// screen sizes and moves.
class PhotoView : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(velmorra::CropModel *model READ model WRITE setModel NOTIFY modelChanged)
public:
    explicit PhotoView(QQuickItem *parent = nullptr);

    CropModel *model() const { return m_model; }
    void setModel(CropModel *model);
    void paint(QPainter *painter) override;

signals:
    void modelChanged();

private:
    QPointer<CropModel> m_model;
    QMetaObject::Connection m_connection;
};

} // namespace velmorra
