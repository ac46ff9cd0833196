#pragma once

#include "intru/IntruPartySettings.h"

#include <QObject>
#include <QStringList>

namespace velmorra {

class Defaults;
class Haptics;
struct IntruPartyContext;

// The party setup form: the table's name rows and the party's settings,
// loaded from what the last start saved, and saved again only on start.
class IntruPartySetupModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList names READ names NOTIFY namesChanged)
    Q_PROPERTY(QStringList resolvedNames READ resolvedNames NOTIFY namesChanged)
    Q_PROPERTY(QString preview READ preview NOTIFY previewChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY namesChanged)
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY namesChanged)
    Q_PROPERTY(int focused READ focused WRITE setFocused NOTIFY focusedChanged)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY settingsChanged)
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY settingsChanged)
    Q_PROPERTY(QStringList rules READ rules WRITE setRules NOTIFY settingsChanged)
    Q_PROPERTY(int rounds READ rounds WRITE setRounds NOTIFY settingsChanged)
    Q_PROPERTY(int debate READ debate NOTIFY settingsChanged)
public:
    static constexpr int minRows = 3;
    static constexpr int maxRows = 12;
    static constexpr int maxCharacters = 16;

    // Built by QML on the current party context and the signed-in pseudo.
    explicit IntruPartySetupModel(QObject *parent = nullptr);
    IntruPartySetupModel(Defaults &defaults, Haptics &haptics, const QString &pseudo, QObject *parent = nullptr);

    // Blank rows become "Joueur " and their number; a name met again,
    // whatever its case, is numbered until no earlier name reads the same.
    static QStringList resolve(const QStringList &names);
    // The role mix a table of `rows` holds in that mode.
    static QString preview(const QString &mode, int rows);
    // The first 16 user-perceived characters of `text`.
    static QString capped(const QString &text);

    QStringList names() const { return m_names; }
    QStringList resolvedNames() const { return resolve(m_names); }
    QString preview() const { return preview(m_settings.mode, int(m_names.size())); }
    bool canAdd() const { return m_names.size() < maxRows; }
    bool canRemove() const { return m_names.size() > minRows; }
    int focused() const { return m_focused; }
    void setFocused(int row);
    QString mode() const { return m_settings.mode; }
    void setMode(const QString &mode);
    QString theme() const { return m_settings.theme; }
    void setTheme(const QString &theme);
    QStringList rules() const { return m_settings.rules; }
    void setRules(const QStringList &rules);
    int rounds() const { return m_settings.rounds; }
    void setRounds(int rounds);
    int debate() const { return m_settings.debate; }
    const IntruPartySettings &settings() const { return m_settings; }

    // Row `row` now reads `text`, cut to 16 characters.
    Q_INVOKABLE void setName(int row, const QString &text);
    Q_INVOKABLE void add();
    Q_INVOKABLE void remove(int row);
    // The return key of row `row`: on to the next row, or off after the last.
    Q_INVOKABLE void submitRow(int row);
    Q_INVOKABLE void pickDebate(int seconds);
    // Saves the raw rows and the settings, then announces the start.
    Q_INVOKABLE void start();

signals:
    void namesChanged();
    void previewChanged();
    void focusedChanged();
    void settingsChanged();
    void started();

private:
    void setNames(QStringList names);

    Defaults &m_defaults;
    Haptics &m_haptics;
    QStringList m_names;
    IntruPartySettings m_settings;
    int m_focused = -1;
};

} // namespace velmorra
