#pragma once

#include <QMetaType>
#include <QString>

class QRandomGenerator;

namespace velmorra {

// Role counts of a round: how many impostors and Fantômes sit at the table.
struct IntruMix {
    Q_GADGET
    Q_PROPERTY(int intrus MEMBER intrus CONSTANT)
    Q_PROPERTY(int fantome MEMBER fantome CONSTANT)
public:
    int intrus = 0;
    int fantome = 0;

    // Counts for a table of `players` in the mode with that id (unknown ids
    // play as "classic"). Only "chaos" draws from `random`.
    static IntruMix of(const QString &modeId, int players, QRandomGenerator &random);

    friend bool operator==(const IntruMix &, const IntruMix &) = default;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::IntruMix)
