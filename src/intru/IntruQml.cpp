/*
 * Puts the impostor screens' types on one QML import, in version 1.0. The clock and haptics reach
 * the types that QML builds itself through static defaults, because QML passes them no such
 * arguments, while the drawing and views singletons receive the clock from their factory lambdas.
 * It must run before any QML that imports the URI is loaded.
 */
#include "intru/IntruQml.h"

#include "intru/IntruChoiceQml.h"
#include "intru/IntruDrawingQml.h"
#include "intru/IntruGameModel.h"
#include "intru/IntruTimelineQml.h"
#include "intru/IntruPeekPress.h"
#include "intru/IntruViewsQml.h"
#include "intru/IntruOnlineQml.h"

#include <QQmlEngine>

namespace velmorra {

void registerIntruQml(Clock *clock, Haptics *haptics)
{
    constexpr auto uri = "Velmorra.Intru";
    IntruTimelineQml::setDefaults(clock, haptics);
    QPointer<Clock> ringClock(clock);
    // The factory runs later, when QML first asks for the singleton, so it captures a QPointer,
    // which reads as null if the clock is gone by then.
    qmlRegisterSingletonType<IntruDrawingQml>(uri, 1, 0, "IntruDraw", [ringClock](QQmlEngine *, QJSEngine *) -> QObject * {
        return new IntruDrawingQml(ringClock);
    });
    qmlRegisterSingletonType<IntruChoiceQml>(uri, 1, 0, "IntruChoice",
                                             [](QQmlEngine *, QJSEngine *) -> QObject * { return new IntruChoiceQml; });
    qmlRegisterType<IntruTimelineQml>(uri, 1, 0, "IntruTimeline");
    IntruPeekPress::setDefaults(clock, haptics);
    qmlRegisterType<IntruPeekPress>(uri, 1, 0, "IntruPeekPress");
    qmlRegisterSingletonType<IntruViewsQml>(uri, 1, 0, "IntruViews", [ringClock](QQmlEngine *, QJSEngine *) -> QObject * {
        return new IntruViewsQml(ringClock);
    });
    qmlRegisterSingletonType<IntruOnlineQml>(uri, 1, 0, "IntruOnline",
                                             [](QQmlEngine *, QJSEngine *) -> QObject * { return new IntruOnlineQml; });
    qmlRegisterUncreatableType<IntruEngine>(uri, 1, 0, "IntruEngine", QStringLiteral("Built by the impostor screen"));
    qmlRegisterType<IntruGameModel>(uri, 1, 0, "IntruGameModel");
}

} // namespace velmorra
