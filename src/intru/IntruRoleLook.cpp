#include "intru/IntruRoleLook.h"

namespace velmorra {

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

} // namespace velmorra
