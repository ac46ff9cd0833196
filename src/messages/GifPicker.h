#pragma once

#include "core/Clock.h"
#include "friends/RecordList.h"
#include "messages/GifSearch.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace velmorra {

class Defaults;
class GamesStore;

// The GIF picker sheet's state: the search text (searched 0.35 s after its
// last change, at once when emptied), the selected mood, and the results
// split into two columns of about equal height.
class GifPicker : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmorra::GamesStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString mood READ mood NOTIFY moodChanged)
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString stateText READ stateText NOTIFY stateChanged)
    Q_PROPERTY(velmorra::RecordList *left READ left CONSTANT)
    Q_PROPERTY(velmorra::RecordList *right READ right CONSTANT)
    Q_PROPERTY(QStringList triggerIds READ triggerIds NOTIFY gifsChanged)
    Q_PROPERTY(QVariantList moods READ moods CONSTANT)
    // Read when the chips are drawn: once the store, and with it the user's
    // own list, is known.
    Q_PROPERTY(bool hasRecents READ hasRecents NOTIFY storeChanged)
public:
    static constexpr qint64 debounceMs = 350;
    static constexpr int triggerCount = 6;

    struct Mood {
        QString id;
        QString title;
        QString query;
    };
    static const QList<Mood> &moodTable();

    explicit GifPicker(QObject *parent = nullptr);
    ~GifPicker() override;

    GamesStore *store() const { return m_store; }
    // Setting the store opens the sheet: the selected mood loads at once.
    void setStore(GamesStore *store);
    // Tests give their own collaborators; otherwise the hub context's.
    void setServices(Api *api, SessionToken *token, Defaults *defaults, Clock *clock);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QString mood() const { return m_mood; }
    QString state() const;
    QString stateText() const;
    RecordList *left() { return &m_left; }
    RecordList *right() { return &m_right; }
    QStringList triggerIds() const;
    QVariantList moods() const;

    // A GIF's height over its width, held between 0.4 and 2.0; 1 when the
    // width is unknown.
    static double weight(const GifMedia &gif);
    // Each GIF goes to the lower column, the left one on a tie.
    static std::pair<QList<GifMedia>, QList<GifMedia>> split(const QList<GifMedia> &gifs);

    // Whether the "Récents" chip shows: recent GIFs are stored.
    bool hasRecents() const;
    Q_INVOKABLE void select(const QString &moodId);
    // A cell came on screen; near the end of the list it asks for more.
    Q_INVOKABLE void cellShown(const QString &gifId);
    Q_INVOKABLE double weightOf(const QVariant &gif) const;

signals:
    void storeChanged();
    void textChanged();
    void moodChanged();
    void stateChanged();
    void gifsChanged();

private:
    void ensureSearch();
    void run();
    void layout();
    QList<GifMedia> recents() const;

    QPointer<GamesStore> m_store;
    Api *m_api = nullptr;
    SessionToken *m_token = nullptr;
    Defaults *m_defaults = nullptr;
    Clock *m_clock = nullptr;
    std::unique_ptr<GifSearch> m_search;
    QString m_text;
    QString m_mood = QStringLiteral("trending");
    TimerHandle m_debounce;
    RecordList m_left;
    RecordList m_right;
};

} // namespace velmorra
