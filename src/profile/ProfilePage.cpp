/*
 * Takes a profile photo from the menu to the avatar store. A menu pick emits a request, the chosen
 * file comes back through loadFile and loadImage into the crop model, and confirmCrop renders the
 * result and starts the upload; a removal goes straight to the store. Both store calls are
 * coroutines that turn a failure into a toast. Whether there is a photo is not kept here but asked
 * of the store, whose revision signal refreshes what depends on it.
 */
#include "profile/ProfilePage.h"

#include "auth/AuthStore.h"
#include "auth/Me.h"
#include "core/Haptics.h"
#include "net/ApiError.h"
#include "net/AvatarStore.h"
#include "profile/ProfileContext.h"

#include <QDir>
#include <QStandardPaths>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>

namespace velmorra {

namespace {

QUrl picturesFolder()
{
    // The XDG pictures folder is named even where it was never made.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The empty test comes first because QDir takes an empty path for the current directory, which
    // would pass as existing.
    return QUrl::fromLocalFile(!pictures.isEmpty() && QDir(pictures).exists() ? pictures : QDir::homePath());
}

} // namespace

ProfilePage::ProfilePage(QObject *parent) : QObject(parent)
{
    auto *context = ProfileContext::current();
    // Cameras are counted by the media process, which loads Qt Multimedia
    // in the app's stead; with none to ask (the models' own tests), none.
    if (context && context->askForCameras)
        context->askForCameras(this, [this](bool available) { setCameraAvailable(available); });
    // No theme without a QGuiApplication (the models' own tests).
    const auto *theme = QGuiApplicationPrivate::platformTheme();
    m_nativeFileDialog = theme && theme->usePlatformNativeDialog(QPlatformTheme::FileDialog);
    m_libraryFolder = picturesFolder();
    if (context)
        setServices(context->auth, context->avatars, context->haptics);
}

// Can be called again to swap collaborators: the old store is disconnected first, so that its
// revisions no longer reach this page. Both signals go out unconditionally, as another store may
// answer hasPhoto differently.
void ProfilePage::setServices(AuthStore *auth, AvatarStore *avatars, Haptics *haptics)
{
    disconnect(m_avatarConnection);
    m_auth = auth;
    m_avatars = avatars;
    m_haptics = haptics;
    if (m_avatars) {
        m_avatarConnection = connect(m_avatars, &AvatarStore::revisionChanged, this, [this] {
            emit photoChanged();
            emit menuChanged();
        });
    }
    emit photoChanged();
    emit menuChanged();
}

void ProfilePage::setStore(GamesStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    emit storeChanged();
}

bool ProfilePage::hasPhoto() const
{
    return m_avatars && m_avatars->hasImage(Me::pseudo());
}

void ProfilePage::setCameraAvailable(bool available)
{
    if (m_cameraAvailable == available)
        return;
    m_cameraAvailable = available;
    emit cameraAvailableChanged();
    // The menu's entries depend on the camera, so they must be read again too.
    emit menuChanged();
}

void ProfilePage::setNativeFileDialog(bool native)
{
    if (m_nativeFileDialog == native)
        return;
    m_nativeFileDialog = native;
    emit nativeFileDialogChanged();
}

void ProfilePage::setLibraryFolder(const QUrl &folder)
{
    if (m_libraryFolder == folder)
        return;
    m_libraryFolder = folder;
    emit libraryFolderChanged();
}

// Picking is always offered, the rest depends on the state: a camera but no photo gives two
// entries, both give three.
QStringList ProfilePage::menuEntries() const
{
    QStringList entries{pickEntry};
    if (m_cameraAvailable)
        entries.append(cameraEntry);
    if (hasPhoto())
        entries.append(removeEntry);
    return entries;
}

QString ProfilePage::photoButtonLabel() const
{
    return hasPhoto() ? QStringLiteral("Changer la photo de profil") : QStringLiteral("Ajouter une photo de profil");
}

bool ProfilePage::openMenu()
{
    // Tested before the haptic, so that a refused tap gives no feedback.
    if (m_uploading)
        return false;
    if (m_haptics)
        m_haptics->selection();
    return true;
}

// Entries are recognised by their text, so the menu must send back the very strings of
// menuEntries; any other text does nothing. The camera is tested again in case it went away while
// the menu was open.
void ProfilePage::menuPicked(const QString &entry)
{
    if (entry == pickEntry)
        emit libraryRequested();
    else if (entry == cameraEntry && m_cameraAvailable)
        emit cameraRequested();
    else if (entry == removeEntry)
        removePhoto();
}

void ProfilePage::loadFile(const QUrl &file)
{
    loadImage(CropModel::readUpright(file.isLocalFile() ? file.toLocalFile() : file.toString()));
}

void ProfilePage::loadImage(const QImage &upright)
{
    if (upright.isNull()) {
        toast(QStringLiteral("Impossible de lire cette photo."));
        return;
    }
    // The photo is set before the flag, so that the crop screen finds it when croppingChanged
    // opens it.
    m_crop.setPhoto(upright);
    setCropping(true);
}

void ProfilePage::confirmCrop()
{
    // A second tap finds the flag already cleared, so one crop is not uploaded twice.
    if (!m_cropping)
        return;
    if (m_haptics)
        m_haptics->notification(QStringLiteral("success"));
    // Rendered before the screen closes, so that nothing done on closing can alter the image sent.
    const QImage image = m_crop.render();
    setCropping(false);
    upload(image);
}

void ProfilePage::cancelCrop()
{
    setCropping(false);
}

// The image is taken by value so that it lives in the coroutine's frame after confirmCrop has
// returned. A QCoro task starts at once and runs on even when the caller drops it.
QCoro::Task<> ProfilePage::upload(QImage image)
{
    QPointer self(this);
    if (!m_avatars)
        co_return;
    setUploading(true);
    // An optional, so that a failure with an empty text still counts as one.
    std::optional<QString> failure;
    try {
        co_await m_avatars->upload(image, Me::pseudo());
    } catch (const ApiError &e) {
        failure = e.text();
    } catch (...) {
        failure = QStringLiteral("Photo non enregistrée.");
    }
    // The page may have been destroyed during the wait; no member may be touched before this test.
    if (!self)
        co_return;
    if (failure)
        toast(*failure);
    else if (m_haptics)
        m_haptics->notification(QStringLiteral("success"));
    // Reached after success and failure alike, otherwise the menu would stay shut.
    setUploading(false);
}

void ProfilePage::removePhoto()
{
    if (!m_uploading)
        runRemoval();
}

QCoro::Task<> ProfilePage::runRemoval()
{
    QPointer self(this);
    if (!m_avatars)
        co_return;
    std::optional<QString> failure;
    try {
        co_await m_avatars->remove(Me::pseudo());
    } catch (const ApiError &e) {
        failure = e.text();
    } catch (...) {
        failure = QStringLiteral("Photo non supprimée.");
    }
    if (self && failure)
        toast(*failure);
}

void ProfilePage::select()
{
    if (m_haptics)
        m_haptics->selection();
}

void ProfilePage::softImpact()
{
    if (m_haptics)
        m_haptics->impact(QStringLiteral("soft"));
}

// Each collaborator is optional, and a missing one skips only its own step.
void ProfilePage::signOut()
{
    if (m_haptics)
        m_haptics->notification(QStringLiteral("warning"));
    if (m_store)
        m_store->setProfilePath({});
    if (m_auth)
        m_auth->signOut();
}

void ProfilePage::setUploading(bool on)
{
    if (m_uploading == on)
        return;
    // Stored before the signal, so that handlers read the new value.
    m_uploading = on;
    emit uploadingChanged();
}

void ProfilePage::setCropping(bool on)
{
    if (m_cropping == on)
        return;
    m_cropping = on;
    emit croppingChanged();
}

void ProfilePage::toast(const QString &text)
{
    if (m_store)
        m_store->showToast(text);
}

} // namespace velmorra
