/*
 * Gives each role its French texts, symbol name and colour. The texts come from a switch on the
 * role, while both tint overloads go through one index-based colour table, so a role and its team
 * look alike.
 */
#include "intru/IntruRoleLook.h"

namespace velmorra {

namespace {
// Case index shared by the two enumerations: civil/civils, intrus, fantome.
QColor tintAt(int index)
{
    switch (index) {
    case 0: return QColor(0x5F, 0xD0, 0xB8); // the bright jade token
    case 1: return QColor(255, 77, 109);
    default: return QColor(154, 139, 255);
    }
}
} // namespace

IntruRoleLook IntruRoleLook::of(IntruRole role)
{
    switch (role) {
    case IntruRole::civil:
        return {QStringLiteral("Civil"), QStringLiteral("person.fill.checkmark"),
                QStringLiteral("Trouve l'imposteur sans trop en dire."), QStringLiteral("C'était un Civil")};
    case IntruRole::intrus:
        return {QStringLiteral("Imposteur"), QStringLiteral("theatermasks.fill"),
                QStringLiteral("Ton mot est proche du leur. Fonds-toi dans la masse."),
                QStringLiteral("C'était l'Imposteur !")};
    case IntruRole::fantome:
        return {QStringLiteral("Fantôme"), QStringLiteral("eye.slash.fill"),
                QStringLiteral("Écoute, bluffe, survis. Si tu tombes, devine leur mot."),
                QStringLiteral("C'était le Fantôme !")};
    }
    return {};
}

QColor tint(IntruRole role)
{
    // The cast relies on both enumerations keeping the same order: intrus is 1 in each and gets
    // the red, so reordering one alone would give a role and its team different colours.
    return tintAt(int(role));
}

QColor tint(IntruTeam team)
{
    return tintAt(int(team));
}

} // namespace velmorra
