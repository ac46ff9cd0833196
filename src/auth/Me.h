#pragma once

#include <QString>

namespace velmorra {

// The local player's name as every screen shows it: the signed-in pseudo, or
// "Toi" when nobody is signed in. Only the account store writes it; main
// thread only.
class Me {
public:
    Me() = delete;
    static QString pseudo();
    static void setPseudo(const QString &pseudo);
};

} // namespace velmorra
