#include "uno/UnoQml.h"

#include "uno/UnoCardsQml.h"
#include "uno/UnoEngine.h"
#include "uno/UnoRule.h"

#include <QQmlEngine>

namespace velmorra {

void registerUnoQml()
{
    constexpr auto uri = "Velmorra.Uno";
    qmlRegisterSingletonType<UnoRules>(uri, 1, 0, "UnoRules",
                                       [](QQmlEngine *, QJSEngine *) -> QObject * { return new UnoRules; });
    qmlRegisterSingletonType<UnoCardsQml>(uri, 1, 0, "UnoCards",
                                          [](QQmlEngine *, QJSEngine *) -> QObject * { return new UnoCardsQml; });
    qmlRegisterUncreatableType<UnoEngine>(uri, 1, 0, "UnoEngine", QStringLiteral("Built by the card table"));
    qmlRegisterUncreatableType<UnoCardListModel>(uri, 1, 0, "UnoCardListModel", QStringLiteral("Owned by the engine"));
}

} // namespace velmorra
