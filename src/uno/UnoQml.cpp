/*
 * Registers the card game's C++ types with QML under one module, version 1.0. Singletons are built
 * by a factory on demand, creatable types can be declared in QML, and uncreatable ones are known
 * there by name while their objects come from C++. It has to run before QML that imports the
 * module is loaded.
 */
#include "uno/UnoQml.h"

#include "uno/UnoCardsQml.h"
#include "uno/UnoEngine.h"
#include "uno/UnoGameModel.h"
#include "uno/UnoRule.h"
#include "uno/UnoEffectsQml.h"
#include "uno/UnoRevealSequence.h"
#include "uno/UnoSpecials.h"

#include <QQmlEngine>

namespace velmorra {

void registerUnoQml()
{
    // A second call returns at once, so the types are registered a single time.
    static bool done = false;
    if (done)
        return;
    done = true;

    constexpr auto uri = "Velmorra.Uno";
    // The QML engine owns the object its factory returns, hence no delete here.
    qmlRegisterSingletonType<UnoRules>(uri, 1, 0, "UnoRules",
                                       [](QQmlEngine *, QJSEngine *) -> QObject * { return new UnoRules; });
    qmlRegisterSingletonType<UnoCardsQml>(uri, 1, 0, "UnoCards",
                                          [](QQmlEngine *, QJSEngine *) -> QObject * { return new UnoCardsQml; });
    qmlRegisterUncreatableType<UnoEngine>(uri, 1, 0, "UnoEngine", QStringLiteral("Built by the card table"));
    qmlRegisterUncreatableType<UnoCardListModel>(uri, 1, 0, "UnoCardListModel", QStringLiteral("Owned by the engine"));
    qmlRegisterUncreatableType<UnoCardLayerModel>(uri, 1, 0, "UnoCardLayerModel", QStringLiteral("Owned by the table"));
    qmlRegisterType<UnoGameModel>(uri, 1, 0, "UnoGameModel");
    qmlRegisterSingletonType<UnoEffectsQml>(uri, 1, 0, "UnoEffects",
                                            [](QQmlEngine *, QJSEngine *) -> QObject * { return new UnoEffectsQml; });
    qmlRegisterType<UnoRevealSequence>(uri, 1, 0, "UnoRevealSequence");
    qmlRegisterType<UnoSpecials>(uri, 1, 0, "UnoSpecials");
}

} // namespace velmorra
