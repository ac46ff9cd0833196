/*
 * Registers the profile types with QML under one import, at version 1.0. QML creates the pages and
 * the photo view itself, gets the two helpers as singletons, and can name the crop model's type
 * but not create one.
 */
#include "profile/ProfileQml.h"

#include "profile/CropModel.h"
#include "profile/PersonalInfoEditor.h"
#include "profile/PhotoFiles.h"
#include "profile/PhotoView.h"
#include "profile/ProfileFacts.h"
#include "profile/ProfilePage.h"
#include "profile/SettingsPage.h"

#include <QQmlEngine>

namespace velmorra {

void registerProfileQml()
{
    // Registration holds for the whole process, so later calls return early.
    static bool done = false;
    if (done)
        return;
    done = true;

    constexpr auto uri = "Velmorra.Profile";
    // The factory runs once per engine, on first use, and the engine then owns and deletes the
    // object.
    qmlRegisterSingletonType<ProfileFacts>(uri, 1, 0, "Profile", [](QQmlEngine *, QJSEngine *) -> QObject * {
        return new ProfileFacts;
    });
    qmlRegisterSingletonType<PhotoFiles>(uri, 1, 0, "PhotoFiles", [](QQmlEngine *, QJSEngine *) -> QObject * {
        return new PhotoFiles;
    });
    qmlRegisterType<ProfilePage>(uri, 1, 0, "ProfilePage");
    qmlRegisterType<PersonalInfoEditor>(uri, 1, 0, "PersonalInfoEditor");
    qmlRegisterType<SettingsPage>(uri, 1, 0, "SettingsPage");
    qmlRegisterType<PhotoView>(uri, 1, 0, "PhotoView");
    qmlRegisterUncreatableType<CropModel>(uri, 1, 0, "CropModel", QStringLiteral("Owned by a page"));
}

} // namespace velmorra
