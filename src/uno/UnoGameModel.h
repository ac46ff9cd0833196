#pragma once

#include "core/Clock.h"
#include "games/GamesStore.h"
#include "games/MatchConfig.h"
#include "uno/UnoCardLayerModel.h"
#include "uno/UnoCardLook.h"
#include "uno/UnoEngine.h"
#include "uno/UnoTableGeometry.h"
#include "uno/UnoTableServices.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSizeF>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace velmorra {



// The card table screen of one match: owns its engine and keeps the view
// state that the table's behaviour depends on (the thrown card and its
// landing, the shakes, the reaction limit, the Originals introduction, the
// once-only report, exit and rematch) with the texts and layers the table
// shows. Every delay is a Clock step with this model as context, so nothing
// runs once the screen is gone, except the online rematch's sheet, which
// runs on the store's.
class UnoGameModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(velmorra::MatchConfig config READ config WRITE setConfig NOTIFY configChanged)
    Q_PROPERTY(velmorra::GamesStore *store READ store WRITE setStore NOTIFY configChanged)
    Q_PROPERTY(quint32 seed READ seed WRITE setSeed NOTIFY configChanged)
    Q_PROPERTY(velmorra::UnoEngine *engine READ engine NOTIFY engineChanged)
    Q_PROPERTY(velmorra::UnoCardLayerModel *cards READ cards CONSTANT)
    Q_PROPERTY(QSizeF tableSize READ tableSize WRITE setTableSize NOTIFY changed)
    // Everything below is re-read on `changed`.
    Q_PROPERTY(bool online READ isOnline NOTIFY changed)
    Q_PROPERTY(bool roomMatch READ isRoomMatch NOTIFY changed)
    Q_PROPERTY(double cardW READ cardW NOTIFY changed)
    Q_PROPERTY(double pileW READ pileW NOTIFY changed)
    Q_PROPERTY(QStringList layers READ layers NOTIFY changed)
    Q_PROPERTY(QString throwId READ throwId NOTIFY changed)
    Q_PROPERTY(QString flyingCardId READ flyingCardId NOTIFY changed)
    Q_PROPERTY(QString landingId READ landingId NOTIFY changed)
    Q_PROPERTY(QColor landingTint READ landingTint NOTIFY changed)
    Q_PROPERTY(bool pileBump READ pileBump NOTIFY changed)
    Q_PROPERTY(int pickerSeat READ pickerSeat NOTIFY changed)
    Q_PROPERTY(bool showIntro READ showIntro NOTIFY changed)
    Q_PROPERTY(bool showSpecials READ showSpecials WRITE setShowSpecials NOTIFY changed)
    Q_PROPERTY(bool showRules READ showRules WRITE setShowRules NOTIFY changed)
    Q_PROPERTY(bool confirmQuit READ confirmQuit WRITE setConfirmQuit NOTIFY changed)
    Q_PROPERTY(QVariant earned READ earnedValue NOTIFY changed)
    Q_PROPERTY(bool leaving READ leaving NOTIFY changed)
    Q_PROPERTY(QVariantList opponents READ opponents NOTIFY changed)
    Q_PROPERTY(QVariantList seatShakeCounts READ seatShakeCounts NOTIFY shakesChanged)
    Q_PROPERTY(QVariantMap cardShakeCounts READ cardShakeCounts NOTIFY shakesChanged)
    Q_PROPERTY(QString turnTitle READ turnTitle NOTIFY changed)
    Q_PROPERTY(QString turnHint READ turnHint NOTIFY changed)
    Q_PROPERTY(QString colorName READ colorName NOTIFY changed)
    Q_PROPERTY(QColor askedTint READ askedTint NOTIFY changed)
    Q_PROPERTY(QString stackText READ stackText NOTIFY changed)
    Q_PROPERTY(QString drawTitle READ drawTitle NOTIFY changed)
    Q_PROPERTY(QString drawCaption READ drawCaption NOTIFY changed)
    Q_PROPERTY(QString roundChip READ roundChip NOTIFY changed)
    Q_PROPERTY(QString discardLabel READ discardLabel NOTIFY changed)
    Q_PROPERTY(QString drawPileLabel READ drawPileLabel NOTIFY changed)
    Q_PROPERTY(double ringProgress READ ringProgress NOTIFY clockChanged)
    Q_PROPERTY(bool ringUrgent READ ringUrgent NOTIFY clockChanged)
    Q_PROPERTY(QString myName READ myName NOTIFY changed)
    Q_PROPERTY(QString myScore READ myScore NOTIFY changed)
    Q_PROPERTY(QString accuseName READ accuseName NOTIFY changed)
    Q_PROPERTY(QString pickerName READ pickerName NOTIFY changed)
    Q_PROPERTY(QString oneName READ oneName NOTIFY changed)
    Q_PROPERTY(QString matchOverTitle READ matchOverTitle NOTIFY changed)
    Q_PROPERTY(QString quitMessage READ quitMessage NOTIFY changed)
    Q_PROPERTY(QString rematchLabel READ rematchLabel NOTIFY changed)
    Q_PROPERTY(bool rematchOffered READ rematchOffered NOTIFY changed)
    Q_PROPERTY(QString roundOverTitle READ roundOverTitle NOTIFY changed)
    Q_PROPERTY(QString roundOverHeadline READ roundOverHeadline NOTIFY changed)
    Q_PROPERTY(QString roundOverPoints READ roundOverPoints NOTIFY changed)
    Q_PROPERTY(QString nextRoundLabel READ nextRoundLabel NOTIFY changed)
    Q_PROPERTY(QString matchSummary READ matchSummary NOTIFY changed)
    Q_PROPERTY(QVariantList standings READ standings NOTIFY changed)
    Q_PROPERTY(QString originalsLabel READ originalsLabel NOTIFY changed)
    Q_PROPERTY(bool originalsAvailable READ originalsAvailable NOTIFY changed)
    Q_PROPERTY(QStringList gameRules READ gameRules CONSTANT)
    Q_PROPERTY(QStringList originalsRows READ originalsRows NOTIFY changed)
    Q_PROPERTY(bool showsOriginalsBlock READ showsOriginalsBlock NOTIFY changed)
    Q_PROPERTY(QString rulesFooter READ rulesFooter NOTIFY changed)

public:
    static constexpr qint64 reactionGapMs = 1300;
    static constexpr qint64 withdrawMs = 1800;
    static constexpr qint64 flightMs = 460;
    static constexpr qint64 opponentPulseMs = 450;
    static constexpr qint64 bumpMs = 140;
    static constexpr qint64 landingMs = 600;
    static constexpr qint64 introDelayMs = 1000;
    static constexpr qint64 introShownMs = 7000;
    static constexpr qint64 rematchSheetMs = 500;

    // For QML: the collaborators come from UnoTableServices::current(), the
    // match from `config`, `store` and `seed` set before completion.
    explicit UnoGameModel(QObject *parent = nullptr);
    // For tests: `random` seeds the offline engine.
    UnoGameModel(const MatchConfig &config, GamesStore *store, const UnoTableServices &services,
                 QRandomGenerator *random = nullptr, QObject *parent = nullptr);
    ~UnoGameModel() override;

    void classBegin() override {}
    void componentComplete() override;

    // Lifecycle of the screen.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();

    // The table's actions.
    Q_INVOKABLE void throwCard(const QString &cardId);
    Q_INVOKABLE void playDrawn();
    Q_INVOKABLE void openPicker(int seat);
    Q_INVOKABLE void closePicker();
    Q_INVOKABLE void sendReaction(const QString &kind);
    Q_INVOKABLE void closeIntro();
    Q_INVOKABLE void openSpecials();
    Q_INVOKABLE void exit();
    Q_INVOKABLE void rematch();

    // Read every frame: the thrown card's progress and pose, the direction
    // ring's four chevrons ({x, y, angle}) in a box of `size`.
    Q_INVOKABLE double flightProgress() const;
    Q_INVOKABLE QVariantMap flightPose(double t) const;
    Q_INVOKABLE QVariantList ringChevrons(QSizeF size) const;
    // Shake counters: a seat's badge and a card of my hand.
    Q_INVOKABLE int seatShakes(int seat) const { return m_shakes.value(seat); }
    Q_INVOKABLE int cardShakes(const QString &cardId) const { return m_cardShakes.value(cardId); }
    // Reaction anchor of a seat: its slap point while a slap involves it.
    Q_INVOKABLE QPointF seatAnchor(int seat) const;
    Q_INVOKABLE double seatX(int seat) const { return metrics().seatX(seat); }

    const MatchConfig &config() const { return m_config; }
    void setConfig(const MatchConfig &config);
    GamesStore *store() const { return m_store; }
    void setStore(GamesStore *store);
    quint32 seed() const { return m_seed; }
    void setSeed(quint32 seed);
    UnoEngine *engine() const { return m_engine.get(); }
    UnoCardLayerModel *cards() const { return m_cards; }
    QSizeF tableSize() const { return m_tableSize; }
    void setTableSize(QSizeF size);
    UnoTableMetrics metrics() const;

    bool isOnline() const { return m_engine && m_engine->isOnline(); }
    bool isRoomMatch() const { return m_config.kind == MatchConfig::Kind::room; }
    double cardW() const { return metrics().cardW(); }
    double pileW() const { return metrics().pileW(); }
    QStringList layers() const;
    QString throwId() const { return m_throw ? m_throw->id.toString(QUuid::WithoutBraces) : QString(); }
    QString flyingCardId() const { return m_throw ? m_throw->card.id : QString(); }
    QString landingId() const { return m_landing ? m_landing->id.toString(QUuid::WithoutBraces) : QString(); }
    QColor landingTint() const { return m_landing ? m_landing->tint : QColor(); }
    bool pileBump() const { return m_pileBump; }
    int pickerSeat() const { return m_pickerSeat.value_or(-1); }
    bool showIntro() const { return m_showIntro; }
    bool showSpecials() const { return m_showSpecials; }
    void setShowSpecials(bool on);
    bool showRules() const { return m_showRules; }
    void setShowRules(bool on);
    bool confirmQuit() const { return m_confirmQuit; }
    void setConfirmQuit(bool on);
    std::optional<int> earned() const { return m_earned; }
    bool leaving() const { return m_leaving; }
    std::optional<UnoFlight> flight() const;

    QVariantList opponents() const;
    QVariantList seatShakeCounts() const;
    QVariantMap cardShakeCounts() const;
    QString turnTitle() const;
    QString turnHint() const;
    QString colorName() const;
    QColor askedTint() const { return m_engine ? UnoColors::tint(m_engine->color()) : QColor(); }
    // Tint of a colour index; white for a card without colour.
    Q_INVOKABLE QColor tint(int colorIndex) const;
    // Deep shade of a colour index; white for a card without colour.
    Q_INVOKABLE QColor deep(int colorIndex) const;
    QString stackText() const;
    QString drawTitle() const;
    QString drawCaption() const;
    QString roundChip() const;
    QString discardLabel() const;
    QString drawPileLabel() const;
    double ringProgress() const;
    bool ringUrgent() const;
    QString myName() const;
    QString myScore() const;
    QString accuseName() const;
    QString pickerName() const;
    QString oneName() const;
    QString matchOverTitle() const;
    QString quitMessage() const;
    QString rematchLabel() const;
    bool rematchOffered() const;
    QString roundOverTitle() const;
    QString roundOverHeadline() const;
    QString roundOverPoints() const;
    QString nextRoundLabel() const;
    QString matchSummary() const;
    // The match's standings, best first: seat, name, score and whether it is mine.
    QVariantList standings() const;
    QString originalsLabel() const;
    bool originalsAvailable() const;
    QStringList gameRules() const;
    QStringList originalsRows() const;
    bool showsOriginalsBlock() const;
    QString rulesFooter() const;

signals:
    void changed();
    // The turn clock ticked; nothing else changed.
    void clockChanged();
    void shakesChanged();
    void configChanged();
    void engineChanged();
    // The screen has been left: its owner removes it.
    void quit();

private:
    struct Throw {
        QUuid id;
        UnoCard card;
        QPointF from;
        double angle = 0;
        double width = 0;
        qint64 startMs = 0;
    };
    struct Landing {
        QUuid id;
        QColor tint;
    };

    void build(QRandomGenerator *random);
    void refresh();
    QVariant earnedValue() const { return m_earned ? QVariant(*m_earned) : QVariant(); }

    // Engine change handlers.
    void phaseChanged();
    void cardsMoved();
    void penaltyChanged();
    void reactionsChanged();

    void finishThrowIfConfirmed();
    void landed(const UnoCard &card, bool mine);
    void shake(int seat, qint64 delayMs);
    void introduceOriginals();
    void record();
    void leave(std::function<void()> then);
    void feedback(const QString &style) const;

    MatchConfig m_config;
    QPointer<GamesStore> m_store;
    quint32 m_seed = 0;
    UnoTableServices m_services;
    std::unique_ptr<QRandomGenerator> m_random;
    std::unique_ptr<UnoEngine> m_engine;
    UnoCardLayerModel *m_cards;
    QSizeF m_tableSize{852, 393};
    bool m_shown = false;

    std::optional<Throw> m_throw;
    bool m_throwLanded = false;
    TimerHandle m_flightTimer;
    std::optional<Landing> m_landing;
    bool m_pileBump = false;
    QHash<QString, int> m_cardShakes;
    QHash<int, int> m_shakes;
    std::optional<int> m_pickerSeat;
    qint64 m_reactionReadyAt = std::numeric_limits<qint64>::min();
    bool m_showIntro = false;
    bool m_showSpecials = false;
    bool m_showRules = false;
    bool m_confirmQuit = false;
    bool m_introShown = false;
    std::optional<int> m_earned;
    bool m_leaving = false;

    // Set by a tick of the turn clock until the engine's change that follows it.
    bool m_clockTick = false;

    // What the handlers compare against.
    std::optional<QString> m_topId;
    QList<UnoSeatReaction> m_reactions;
    UnoEngine::Phase m_phase = UnoEngine::dealing;
};

} // namespace velmorra
