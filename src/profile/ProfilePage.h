#pragma once

#include "games/GamesStore.h"
#include "profile/CropModel.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <qcoro/qcorotask.h>

namespace velmorra {

class AuthStore;
class AvatarStore;
class Haptics;

// The profile tab's photo flows and sign-out: the photo menu's entries, the
// photo awaiting its crop, the upload with its dimmed avatar, the removal.
// The menu stays shut while an upload runs, so that no second upload or
// removal races it.
class ProfilePage : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmorra::GamesStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(bool uploading READ uploading NOTIFY uploadingChanged)
    Q_PROPERTY(bool cropping READ cropping NOTIFY croppingChanged)
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY photoChanged)
    Q_PROPERTY(bool cameraAvailable READ cameraAvailable WRITE setCameraAvailable NOTIFY cameraAvailableChanged)
    Q_PROPERTY(bool nativeFileDialog READ nativeFileDialog WRITE setNativeFileDialog NOTIFY nativeFileDialogChanged)
    Q_PROPERTY(QUrl libraryFolder READ libraryFolder WRITE setLibraryFolder NOTIFY libraryFolderChanged)
    Q_PROPERTY(QStringList menuEntries READ menuEntries NOTIFY menuChanged)
    Q_PROPERTY(QString photoButtonLabel READ photoButtonLabel NOTIFY photoChanged)
    Q_PROPERTY(velmorra::CropModel *crop READ crop CONSTANT)

public:
    static inline const QString pickEntry = QStringLiteral("Choisir dans la pellicule");
    static inline const QString cameraEntry = QStringLiteral("Prendre une photo");
    static inline const QString removeEntry = QStringLiteral("Supprimer la photo");

    explicit ProfilePage(QObject *parent = nullptr);
    // Collaborators default to the current profile context's.
    void setServices(AuthStore *auth, AvatarStore *avatars, Haptics *haptics);

    GamesStore *store() const { return m_store; }
    void setStore(GamesStore *store);

    bool uploading() const { return m_uploading; }
    bool cropping() const { return m_cropping; }
    bool hasPhoto() const;
    // Whether the machine has a camera, asked once when the page is made.
    bool cameraAvailable() const { return m_cameraAvailable; }
    void setCameraAvailable(bool available);
    // Whether the platform shows a file dialog of its own, asked once when
    // the page is made; without one the library is the app's own picker,
    // as Qt Quick's stand-in dialog does not fit a phone-sized window.
    bool nativeFileDialog() const { return m_nativeFileDialog; }
    void setNativeFileDialog(bool native);
    // Where the app's own picker opens: the user's pictures folder, or home
    // where there is none.
    QUrl libraryFolder() const { return m_libraryFolder; }
    void setLibraryFolder(const QUrl &folder);
    // The photo menu's plain and destructive entries, in order ("Annuler" apart).
    QStringList menuEntries() const;
    QString photoButtonLabel() const;
    CropModel *crop() { return &m_crop; }

    // False while an upload runs: the menu does not open.
    Q_INVOKABLE bool openMenu();
    // An entry of the menu: asks for the file dialog or the camera, or
    // removes the photo.
    Q_INVOKABLE void menuPicked(const QString &entry);
    // A picked or captured file: opens the crop screen, or says it cannot be read.
    Q_INVOKABLE void loadFile(const QUrl &file);
    void loadImage(const QImage &upright);
    Q_INVOKABLE void confirmCrop();
    Q_INVOKABLE void cancelCrop();
    QCoro::Task<> upload(QImage image);
    Q_INVOKABLE void removePhoto();
    // The tab's taps that play a feedback: rows and cards, and the way back.
    Q_INVOKABLE void select();
    Q_INVOKABLE void softImpact();
    // Empties the tab's path first, then signs out.
    Q_INVOKABLE void signOut();

signals:
    void storeChanged();
    void uploadingChanged();
    void croppingChanged();
    void photoChanged();
    void cameraAvailableChanged();
    void nativeFileDialogChanged();
    void libraryFolderChanged();
    void menuChanged();
    void libraryRequested();
    void cameraRequested();

private:
    QCoro::Task<> runRemoval();
    void setUploading(bool on);
    void setCropping(bool on);
    void toast(const QString &text);

    QPointer<GamesStore> m_store;
    QPointer<AuthStore> m_auth;
    QPointer<AvatarStore> m_avatars;
    QPointer<Haptics> m_haptics;
    QMetaObject::Connection m_avatarConnection;
    CropModel m_crop;
    bool m_uploading = false;
    bool m_cropping = false;
    bool m_cameraAvailable = false;
    bool m_nativeFileDialog = false;
    QUrl m_libraryFolder;
};

} // namespace velmorra
