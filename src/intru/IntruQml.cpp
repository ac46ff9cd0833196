#include "intru/IntruQml.h"

#include "intru/IntruChoiceQml.h"
#include "intru/IntruDrawingQml.h"
#include "intru/IntruGameModel.h"
#include "intru/IntruTimelineQml.h"

#include <QQmlEngine>

namespace velmorra {

void registerIntruQml(Clock *clock, Haptics *haptics)
{
    constexpr auto uri = "Velmorra.Intru";
    IntruTimelineQml::setDefaults(clock, haptics);
    QPointer<Clock> ringClock(clock);
    qmlRegisterSingletonType<IntruDrawingQml>(uri, 1, 0, "IntruDraw", [ringClock](QQmlEngine *, QJSEngine *) -> QObject * {
        return new IntruDrawingQml(ringClock);
    });
    qmlRegisterSingletonType<IntruChoiceQml>(uri, 1, 0, "IntruChoice",
                                             [](QQmlEngine *, QJSEngine *) -> QObject * { return new IntruChoiceQml; });
    qmlRegisterType<IntruTimelineQml>(uri, 1, 0, "IntruTimeline");
    qmlRegisterUncreatableType<IntruEngine>(uri, 1, 0, "IntruEngine", QStringLiteral("Built by the impostor screen"));
    qmlRegisterType<IntruGameModel>(uri, 1, 0, "IntruGameModel");
}

} // namespace velmorra
