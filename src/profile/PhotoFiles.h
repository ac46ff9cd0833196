#pragma once

#include <QObject>
#include <QStringList>

namespace velmorra {

// The photos the photo library and the file dialog list: those of a photo
// format that the image readers installed on this machine can read, so that
// no tile stays blank and no pick ends in "cannot read".
class PhotoFiles : public QObject {
    Q_OBJECT
    // "*.jpg", "*.png"…: one name filter per readable photo format.
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)
public:
    using QObject::QObject;

    static QStringList nameFilters();
};

} // namespace velmorra
