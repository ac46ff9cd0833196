/*
 * Registers the shell's singletons and creatable types with QML under one module name, version
 * 1.0. Some singletons are made anew by their callback; others are services taken from the current
 * `ShellContext` and marked by `shared` so that the engine does not delete them. The callbacks run
 * when an engine first needs the singleton, not at registration, so the context must be current by
 * then.
 */
#include "shell/ShellQml.h"

#include "core/Haptics.h"
#include "core/KeyedListModel.h"
#include "core/MinuteTick.h"
#include "net/AvatarSource.h"
#include "net/AvatarStore.h"
#include "shell/AppEntry.h"
#include "shell/ArtImages.h"
#include "shell/AuthViewModel.h"
#include "shell/EmailFormModel.h"
#include "shell/FadeStops.h"
#include "shell/FirstFrame.h"
#include "shell/FocusReturn.h"
#include "shell/HubSizing.h"
#include "shell/Initials.h"
#include "shell/OrientationVeil.h"
#include "shell/Palette.h"
#include "shell/RoundedShadow.h"
#include "shell/RowPlaces.h"
#include "shell/ShellContext.h"
#include "shell/SplashTimeline.h"
#include "shell/SpringCurve.h"
#include "shell/SymbolMap.h"
#include "shell/Typography.h"
#include "shell/Universe.h"
#include "shell/VideoFrameView.h"
#include "shell/WheelSteps.h"
#include "shell/WindowComeBack.h"
#include "shell/WindowSight.h"
#include "shell/WindowOrientation.h"

#include <QJSValue>
#include <QQmlEngine>

namespace velmorra {

namespace {

constexpr auto uri = "Velmorra.Shell";

// Objects of the context belong to the app, not to the QML engine.
template<typename T>
QObject *shared(T *object)
{
    // An engine takes ownership of what a singleton callback returns unless the object is marked
    // like this. Null passes through unmarked.
    if (object)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

} // namespace

// Registrations hold for the whole process, so the first call does the work and later ones return
// at once.
void registerShellQml()
{
    static bool done = false;
    if (done)
        return;
    done = true;

    // The string is the name QML documents write, here `VM` for `Palette`. The object is left
    // unmarked: the engine that asked owns it and deletes it, so each engine has its own.
    qmlRegisterSingletonType<Palette>(uri, 1, 0, "VM", [](QQmlEngine *, QJSEngine *) -> QObject * {
        return new Palette;
    });
    qmlRegisterSingletonType<SymbolMap>(uri, 1, 0, "Symbol", [](QQmlEngine *, QJSEngine *) -> QObject * {
        return new SymbolMap;
    });
    qmlRegisterSingletonType<SpringCurve>(uri, 1, 0, "SpringCurve", [](QQmlEngine *, QJSEngine *) -> QObject * {
        return new SpringCurve;
    });
    qmlRegisterSingletonType<FadeStops>(uri, 1, 0, "FadeStops", [](QQmlEngine *, QJSEngine *) -> QObject * {
        return new FadeStops;
    });
    qmlRegisterSingletonType<Initials>(uri, 1, 0, "Initials", [](QQmlEngine *, QJSEngine *) -> QObject * {
        return new Initials;
    });
    qmlRegisterSingletonType<Typography>(uri, 1, 0, "Typography", [](QQmlEngine *, QJSEngine *) -> QObject * {
        return new Typography;
    });
    qmlRegisterSingletonType<UniverseCatalog>(uri, 1, 0, "Universes", [](QQmlEngine *, QJSEngine *) -> QObject * {
        return new UniverseCatalog;
    });
    qmlRegisterSingletonType<Haptics>(uri, 1, 0, "Haptics", [](QQmlEngine *, QJSEngine *) -> QObject * {
        // The context is looked up when the engine asks, so one set after registration is still
        // found; without one the result is null.
        return shared(ShellContext::current() ? ShellContext::current()->haptics : nullptr);
    });
    // The minute tick that renews the relative times shown.
    qmlRegisterSingletonType<MinuteTick>(uri, 1, 0, "Minute", [](QQmlEngine *, QJSEngine *) -> QObject * {
        // Needs both a context and its clock, and gives null when either is missing.
        auto *clock = ShellContext::current() ? ShellContext::current()->clock : nullptr;
        return shared(clock ? MinuteTick::of(clock) : nullptr);
    });
    qmlRegisterSingletonType<OrientationVeil>(uri, 1, 0, "Veil", [](QQmlEngine *, QJSEngine *) -> QObject * {
        return shared(ShellContext::current() ? ShellContext::current()->veil : nullptr);
    });
    qmlRegisterSingletonType<ArtUrls>(uri, 1, 0, "Art", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        // Built with the engine that asks, so an instance is tied to that engine.
        return new ArtUrls(*engine);
    });
    qmlRegisterSingletonType<WindowOrientation>(uri, 1, 0, "WindowOrientation",
                                                [](QQmlEngine *, QJSEngine *) -> QObject * {
        return shared(ShellContext::current() ? ShellContext::current()->window : nullptr);
    });

    // Without an avatar service `Avatars` is null in QML, so discs ask for no
    // photo; a null object singleton would be an empty type object instead.
    qmlRegisterSingletonType(uri, 1, 0, "Avatars", [](QQmlEngine *, QJSEngine *engine) -> QJSValue {
        auto *store = ShellContext::current() ? ShellContext::current()->avatars : nullptr;
        // `shared` runs before `newQObject`, which would otherwise hand an object without a parent
        // to the JavaScript collector.
        return store ? engine->newQObject(shared(store)) : QJSValue(QJSValue::NullValue);
    });
    qmlRegisterType<AvatarSource>(uri, 1, 0, "AvatarSource");

    // QML creates these itself, one object per use, through a constructor that needs no arguments,
    // so nothing from the context can be passed in here as the callbacks above do.
    qmlRegisterType<AuthViewModel>(uri, 1, 0, "AuthViewModel");
    qmlRegisterType<EmailFormModel>(uri, 1, 0, "EmailFormModel");
    qmlRegisterType<HubSizing>(uri, 1, 0, "HubSizing");
    qmlRegisterType<WheelSteps>(uri, 1, 0, "WheelSteps");
    qmlRegisterType<RowPlaces>(uri, 1, 0, "RowPlaces");
    qmlRegisterType<RoundedShadow>(uri, 1, 0, "RoundedShadow");
    qmlRegisterType<VideoFrameView>(uri, 1, 0, "VideoFrameView");
    qmlRegisterType<KeyedList>(uri, 1, 0, "KeyedList");
    qmlRegisterType<AppEntry>(uri, 1, 0, "AppEntry");
    qmlRegisterType<FirstFrame>(uri, 1, 0, "FirstFrame");
    qmlRegisterType<WindowSight>(uri, 1, 0, "WindowSight");
    qmlRegisterType<WindowComeBack>(uri, 1, 0, "WindowComeBack");
    qmlRegisterType<FocusReturn>(uri, 1, 0, "FocusReturn");
    qmlRegisterType<SplashTimeline>(uri, 1, 0, "SplashTimeline");
}

} // namespace velmorra
