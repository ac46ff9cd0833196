#pragma once

#include "uno/UnoCard.h"
#include "uno/UnoRule.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>

#include <optional>

namespace velmorra {

class Haptics;
class UnoEngine;

// The specials panel of an online card match: its page, the breath target
// and duel card chosen, and everything it shows, recomputed from the engine
// on every change. The heist row offers its button only when the engine would
// take the heist now; the breath row weighs the turn, the targets and the
// cards, and leaves the rest to the engine. Launching a move asks the table
// to close the panel first, then calls the engine, which may refuse it.
class UnoSpecials : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmorra::UnoEngine *engine READ engine WRITE setEngine NOTIFY changed)
    // Everything below is re-read on `changed`.
    Q_PROPERTY(QString step READ step NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QVariantList heistSeats READ heistSeats NOTIFY changed)
    Q_PROPERTY(QVariantList breathChips READ breathChips NOTIFY changed)
    Q_PROPERTY(QString breathLine READ breathLine NOTIFY changed)
    Q_PROPERTY(int target READ target NOTIFY changed)
    Q_PROPERTY(QString cardId READ cardId NOTIFY changed)
    Q_PROPERTY(QString launchTitle READ launchTitle NOTIFY changed)

public:
    enum class Step { menu, heist, breath };

    // One rule's line on the first page.
    struct Availability {
        bool available = false;
        QString note;
        QString actionTitle; // empty: no button
    };
    Availability availability(const QString &ruleId) const;
    // Catalogue entries of `rules`, in the order of `rules`; other ids give none.
    static QList<UnoRule> rulesOf(const QStringList &rules);

    // For QML: the haptics of the current card table.
    explicit UnoSpecials(QObject *parent = nullptr);
    UnoSpecials(UnoEngine *engine, Haptics &haptics, QObject *parent = nullptr);

    UnoEngine *engine() const { return m_engine; }
    void setEngine(UnoEngine *engine);

    // A row's button: "heist" opens the heist page, "breath" the breath page
    // with the first target chosen. Does nothing for a row without a button.
    Q_INVOKABLE void act(const QString &ruleId);
    // "Retour": the first page, nothing chosen.
    Q_INVOKABLE void back();
    Q_INVOKABLE void chooseTarget(int seat);
    Q_INVOKABLE void chooseCard(const QString &cardId);
    // Heist page: close, then offer the swap to `seat`.
    Q_INVOKABLE void rob(int seat);
    // Breath page: with a target and a card, close, then launch the duel.
    Q_INVOKABLE void launch();

    Step stepValue() const { return m_step; }
    QString step() const;
    QString title() const;
    QVariantList rows() const;
    QVariantList heistSeats() const;
    QVariantList breathChips() const;
    QString breathLine() const;
    int target() const { return m_target.value_or(-1); }
    QString cardId() const { return m_card ? m_card->id : QString(); }
    QString launchTitle() const;

signals:
    void changed();
    // The panel is to close; sent before the move reaches the engine.
    void closeRequested();

private:
    void tapFeedback() const;

    QPointer<UnoEngine> m_engine;
    Haptics *m_haptics = nullptr;
    QMetaObject::Connection m_watch;
    Step m_step = Step::menu;
    std::optional<int> m_target;
    std::optional<UnoCard> m_card;
};

} // namespace velmorra
