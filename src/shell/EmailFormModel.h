#pragma once

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

namespace velmorra {

class ShellContext;
enum class Feedback;

// The e-mail sign-in and sign-up form: its fields, the one shared focus and
// its order, the birth-date wheel, and a submission to the account store
// with its busy state, error line and shake counter.
class EmailFormModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QString pseudo READ pseudo WRITE setPseudo NOTIFY fieldsChanged)
    Q_PROPERTY(QString identifier READ identifier WRITE setIdentifier NOTIFY fieldsChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QDate birthDate READ birthDate NOTIFY fieldsChanged)
    Q_PROPERTY(bool hasBirthDate READ hasBirthDate NOTIFY fieldsChanged)
    Q_PROPERTY(QString birthText READ birthText NOTIFY fieldsChanged)
    Q_PROPERTY(QDate birthDraft READ birthDraft WRITE setBirthDraft NOTIFY birthDraftChanged)
    Q_PROPERTY(QDate birthEarliest READ birthEarliest CONSTANT)
    Q_PROPERTY(QDate birthLatest READ birthLatest NOTIFY birthDraftChanged)
    // The wheel works on plain numbers: a date crossing into JavaScript
    // picks up the local time zone.
    Q_PROPERTY(int draftDay READ draftDay NOTIFY birthDraftChanged)
    Q_PROPERTY(int draftMonth READ draftMonth NOTIFY birthDraftChanged)
    Q_PROPERTY(int draftYear READ draftYear NOTIFY birthDraftChanged)
    Q_PROPERTY(int earliestYear READ earliestYear CONSTANT)
    Q_PROPERTY(int latestYear READ latestYear NOTIFY birthDraftChanged)
    Q_PROPERTY(bool showBirthPicker READ showBirthPicker WRITE setShowBirthPicker NOTIFY showBirthPickerChanged)
    Q_PROPERTY(bool showPassword READ showPassword WRITE setShowPassword NOTIFY showPasswordChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(int shakes READ shakes NOTIFY shakesChanged)
    Q_PROPERTY(Field focus READ focus WRITE setFocus NOTIFY focusChanged)
    // Set as a submission starts, so the busy state's signal tells it.
    Q_PROPERTY(Field submittedFrom READ submittedFrom NOTIFY isLoadingChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY fieldsChanged)
    Q_PROPERTY(bool canMoveUp READ canMoveUp NOTIFY focusChanged)
    Q_PROPERTY(bool canMoveDown READ canMoveDown NOTIFY focusChanged)
    Q_PROPERTY(QString titleFirstLine READ titleFirstLine NOTIFY kindChanged)
    Q_PROPERTY(QString titleSecondLine READ titleSecondLine NOTIFY kindChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY kindChanged)
    Q_PROPERTY(QString identifierCaption READ identifierCaption NOTIFY kindChanged)
    Q_PROPERTY(QString switchQuestion READ switchQuestion NOTIFY kindChanged)
    Q_PROPERTY(QString switchLink READ switchLink NOTIFY kindChanged)
    Q_PROPERTY(QString submitTitle READ submitTitle NOTIFY kindChanged)
public:
    enum class Kind { SignIn, SignUp };
    Q_ENUM(Kind)
    enum class Field { None, Pseudo, Identifier, Password };
    Q_ENUM(Field)

    explicit EmailFormModel(QObject *parent = nullptr);
    EmailFormModel(ShellContext *context, Kind kind, QObject *parent = nullptr);

    static QString fieldId(Field field);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    QString pseudo() const { return m_pseudo; }
    void setPseudo(const QString &text);
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString &text);
    QString password() const { return m_password; }
    void setPassword(const QString &text);

    QDate birthDate() const { return m_birthDate; }
    bool hasBirthDate() const { return m_birthDate.isValid(); }
    QString birthText() const;
    QDate birthDraft() const { return m_birthDraft; }
    void setBirthDraft(const QDate &date);
    QDate birthEarliest() const;
    QDate birthLatest() const;
    int draftDay() const { return m_birthDraft.day(); }
    int draftMonth() const { return m_birthDraft.month(); }
    int draftYear() const { return m_birthDraft.year(); }
    int earliestYear() const { return birthEarliest().year(); }
    int latestYear() const { return birthLatest().year(); }
    // Turning one wheel: the day is kept inside its month, the date inside
    // 1 January 1900 … today.
    Q_INVOKABLE void setBirthDraftParts(int day, int month, int year);
    Q_INVOKABLE QString monthName(int month) const;
    bool showBirthPicker() const { return m_showBirthPicker; }
    void setShowBirthPicker(bool open);

    bool showPassword() const { return m_showPassword; }
    void setShowPassword(bool show);
    QString error() const { return m_error; }
    bool isLoading() const { return m_isLoading; }
    int shakes() const { return m_shakes; }
    Field focus() const { return m_focus; }
    void setFocus(Field field);
    // The field whose return key sent the last submission, None when the
    // button sent it: a refusal gives that field the keyboard back.
    Field submittedFrom() const { return m_submittedFrom; }

    bool canSubmit() const;
    QList<Field> focusOrder() const;
    Q_INVOKABLE bool canMove(int step) const;
    bool canMoveUp() const { return canMove(-1); }
    bool canMoveDown() const { return canMove(1); }
    Q_INVOKABLE void move(int step);
    // The form opens with its first field holding the keyboard, the page
    // left at its top.
    Q_INVOKABLE void focusFirstField();
    // The return key of a field: the next field of its row, or a submission
    // from the last one.
    Q_INVOKABLE void returnPressed(velmorra::EmailFormModel::Field field);
    Q_INVOKABLE void dismissKeyboard();
    // The birth-date card's header: opens on the committed date (or 1 January
    // 2000), or closes and drops the wheel's value.
    Q_INVOKABLE void toggleBirthPicker();
    // "Valider": commits the wheel's value.
    Q_INVOKABLE void validateBirthDate();
    Q_INVOKABLE void submit();

    QString titleFirstLine() const;
    QString titleSecondLine() const;
    QString subtitle() const;
    QString identifierCaption() const;
    QString switchQuestion() const;
    QString switchLink() const;
    QString submitTitle() const;

signals:
    void kindChanged();
    void fieldsChanged();
    void birthDraftChanged();
    void showBirthPickerChanged();
    void showPasswordChanged();
    void errorChanged();
    void isLoadingChanged();
    void shakesChanged();
    void focusChanged();
    // The page centres the item of that id: "pseudo", "identifier",
    // "password" or "birth".
    void scrollRequested(const QString &id);
    void keyboardDismissed();

private:
    void submitFrom(Field field);
    QCoro::Task<> runSubmission();
    void setError(const QString &error);
    void setLoading(bool loading);
    void feedback(Feedback kind);

    ShellContext *m_context;
    Kind m_kind = Kind::SignIn;
    QString m_pseudo;
    QString m_identifier;
    QString m_password;
    QDate m_birthDate;
    QDate m_birthDraft;
    bool m_showBirthPicker = false;
    bool m_showPassword = false;
    QString m_error;
    bool m_isLoading = false;
    int m_shakes = 0;
    Field m_focus = Field::None;
    Field m_submittedFrom = Field::None;
};

} // namespace velmorra
