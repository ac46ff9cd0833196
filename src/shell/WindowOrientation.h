#pragma once

#include "shell/OrientationLock.h"

namespace velmorra {

// Desktop stand-in for the device's rotation: the main window reads
// `landscape` and turns its content (393 x 852 or 852 x 393) at once.
class WindowOrientation : public QObject, public OrientationPlatform {
    Q_OBJECT
    Q_PROPERTY(bool landscape READ isLandscape NOTIFY landscapeChanged)
public:
    using QObject::QObject;
    void requestRotation(bool landscape) override
    {
        if (m_landscape == landscape)
            return;
        m_landscape = landscape;
        emit landscapeChanged();
    }
    bool isLandscape() const override { return m_landscape; }

signals:
    void landscapeChanged();

private:
    bool m_landscape = false;
};

} // namespace velmorra
