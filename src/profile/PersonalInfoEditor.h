/*
 * Holds a form's own copy of the pseudo and the personal details, apart from the account they came
 * from. The detail setters share one helper, while the pseudo goes its own way, with a state, a
 * timer handle and a generation number for its check. One signal notifies every property, so QML
 * reads all its bindings again whichever value moved. The check and the save are coroutines, so
 * the editor keeps taking input while either one waits.
 */
#pragma once

#include "auth/AuthStore.h"
#include "core/Clock.h"
#include "games/GamesStore.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

namespace velmorra {

class Haptics;

// The personal-information editor: the pseudo with its live availability
// check (0.35 s after the last change, each change cancelling the last),
// the seven details, what counts as a change, and the save.
class PersonalInfoEditor : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmorra::GamesStore *store READ store WRITE setStore NOTIFY changed)
    Q_PROPERTY(QString pseudo READ pseudo WRITE setPseudo NOTIFY changed)
    Q_PROPERTY(QString firstName READ firstName WRITE setFirstName NOTIFY changed)
    Q_PROPERTY(QString lastName READ lastName WRITE setLastName NOTIFY changed)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY changed)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY changed)
    Q_PROPERTY(QString postalCode READ postalCode WRITE setPostalCode NOTIFY changed)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY changed)
    Q_PROPERTY(QString country READ country WRITE setCountry NOTIFY changed)
    Q_PROPERTY(PseudoState pseudoState READ pseudoState NOTIFY changed)
    // The state's name ("problem", "unchanged", "checking", "free") for QML.
    Q_PROPERTY(QString pseudoStateName READ pseudoStateName NOTIFY changed)
    Q_PROPERTY(QString pseudoStatus READ pseudoStatus NOTIFY changed)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString birthText READ birthText NOTIFY changed)

public:
    enum class PseudoState { problem, unchanged, checking, free };
    // Puts the enumerators in the meta-object, so that a value can be turned into its name at run
    // time.
    Q_ENUM(PseudoState)

    static constexpr qint64 checkDelayMs = 350;

    explicit PersonalInfoEditor(QObject *parent = nullptr);
    // Collaborators default to the current profile context's.
    void setServices(AuthStore *auth, Clock *clock, Haptics *haptics);

    GamesStore *store() const { return m_store; }
    void setStore(GamesStore *store);

    QString pseudo() const { return m_pseudo; }
    // Every change runs the availability check.
    void setPseudo(const QString &pseudo);
    // A reference into the editor, not a copy: it shows later edits and must not outlive the
    // editor.
    const AuthStore::ProfileDetails &details() const { return m_details; }
    QString firstName() const { return m_details.firstName; }
    QString lastName() const { return m_details.lastName; }
    QString phone() const { return m_details.phone; }
    QString address() const { return m_details.address; }
    QString postalCode() const { return m_details.postalCode; }
    QString city() const { return m_details.city; }
    QString country() const { return m_details.country; }
    // Each setter passes its own field by reference, so that setDetail can write to it without
    // knowing which one it was given.
    void setFirstName(const QString &v) { setDetail(m_details.firstName, v); }
    void setLastName(const QString &v) { setDetail(m_details.lastName, v); }
    void setPhone(const QString &v) { setDetail(m_details.phone, v); }
    void setAddress(const QString &v) { setDetail(m_details.address, v); }
    void setPostalCode(const QString &v) { setDetail(m_details.postalCode, v); }
    void setCity(const QString &v) { setDetail(m_details.city, v); }
    void setCountry(const QString &v) { setDetail(m_details.country, v); }

    PseudoState pseudoState() const { return m_state; }
    QString pseudoStateName() const;
    // The line under the pseudo row: the problem, "Ce pseudo est disponible."
    // when free, else empty.
    QString pseudoStatus() const;
    bool hasChanges() const;
    bool saving() const { return m_saving; }
    QString error() const { return m_error; }
    QString email() const;
    QString birthText() const;

    // Fills the form from the account, the first time only.
    Q_INVOKABLE void load();
    Q_INVOKABLE void save();

signals:
    void changed();

private:
    void setDetail(QString &field, const QString &value);
    void checkPseudo();
    // The name is taken by value because the coroutine can outlive the caller's string; a
    // reference could dangle after the first suspension. The generation is a copy too, and stays
    // fixed even if m_checkGeneration changes meanwhile.
    QCoro::Task<> runCheck(quint64 generation, QString name);
    QCoro::Task<> runSave();
    // The text defaults to empty, so that only the problem state needs to give one.
    void setState(PseudoState state, const QString &problem = {});
    QString accountPseudo() const;
    AuthStore::ProfileDetails original() const;
    bool pseudoChanged() const;

    // The collaborators are not owned. A QPointer turns null when its object is destroyed, so test
    // each one before use, and again after a coroutine resumes.
    QPointer<AuthStore> m_auth;
    QPointer<Clock> m_clock;
    QPointer<Haptics> m_haptics;
    QPointer<GamesStore> m_store;
    // Kept so that this one connection can be undone without touching any other.
    QMetaObject::Connection m_userConnection;

    AuthStore::ProfileDetails m_details;
    QString m_pseudo;
    // Starts in a state that has an empty status line, so an untouched form shows no message.
    PseudoState m_state = PseudoState::unchanged;
    QString m_problem;
    TimerHandle m_check;
    quint64 m_checkGeneration = 0;
    bool m_loaded = false;
    bool m_saving = false;
    QString m_error;
};

} // namespace velmorra
