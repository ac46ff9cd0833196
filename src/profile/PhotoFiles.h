#pragma once

#include <QObject>
#include <QStringList>

namespace velmorra {

// The files the app's own photo library lists: those of a format that the
// image readers installed on this machine can read, so that no tile stays
// blank and no pick ends in "cannot read".
class PhotoFiles : public QObject {
    Q_OBJECT
    // "*.jpg", "*.png"…: one name filter per readable format.
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)
public:
    using QObject::QObject;

    static QStringList nameFilters();
};

} // namespace velmorra
