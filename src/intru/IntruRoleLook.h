#pragma once

#include "intru/IntruRole.h"

#include <QColor>
#include <QString>

namespace velmorra {

// How a role is named and drawn on the impostor cards and chips.
struct IntruRoleLook {
    QString title;    // "Civil", shown upper-cased
    QString symbol;   // symbol name
    QString tagline;  // under the chip on the secret card
    QString sentence; // the reveal after an elimination

    static IntruRoleLook of(IntruRole role);
};

// Roles and teams share one colour per case, in declaration order.
QColor tint(IntruRole role);
QColor tint(IntruTeam team);

} // namespace velmorra
