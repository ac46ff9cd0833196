#pragma once

#include <QString>
#include <QStringList>

namespace velmorra {

// The four presentations of the activity, as `--presentation` names them.
inline const QStringList livePresentations{QStringLiteral("lock"), QStringLiteral("expanded"),
                                           QStringLiteral("compact"), QStringLiteral("minimal")};

// Draws each presentation with `label` and writes "<name>.png" into
// `folder`; false when a picture could not be made or written.
bool renderPresentations(const QString &folder, const QString &label);

} // namespace velmorra
