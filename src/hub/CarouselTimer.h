#pragma once

#include "core/Clock.h"

#include <QObject>
#include <QPointer>

namespace velmorra {

// The home carousel's page and its auto-advance: while the carousel is on
// screen, 6 s after every change of `current` it moves to the next card,
// wrapping after the last. Reduce Motion, or fewer than two cards, stops it.
// While the pointer rests over the carousel it stays on its card, so that a
// click lands on the card it was aimed at; while the keyboard is on one of
// its buttons it stays too, so that the focused button is not turned away.
// 6 s after the pointer or the keyboard leaves it moves on again. When the
// cards shrink (four to three), `current` is clamped to the last.
class CarouselTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(int current READ current WRITE setCurrent NOTIFY currentChanged)
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
    Q_PROPERTY(bool onScreen READ onScreen WRITE setOnScreen NOTIFY onScreenChanged)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY hoveredChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY focusedChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
public:
    static constexpr qint64 advanceMs = 6000;

    explicit CarouselTimer(Clock *clock, QObject *parent = nullptr);
    // As QML creates it: on the current HubContext's clock, following the
    // app's Reduce Motion preference.
    explicit CarouselTimer(QObject *parent = nullptr);

    void setClock(Clock *clock);

    int current() const { return m_current; }
    void setCurrent(int index);
    int count() const { return m_count; }
    void setCount(int count);
    bool onScreen() const { return m_onScreen; }
    void setOnScreen(bool on);
    bool hovered() const { return m_hovered; }
    void setHovered(bool on);
    bool focused() const { return m_focused; }
    void setFocused(bool on);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);

signals:
    void currentChanged();
    void countChanged();
    void onScreenChanged();
    void hoveredChanged();
    void focusedChanged();
    void reduceMotionChanged();
    // `current` moved by the timer (the view animates this move itself).
    void advanced();

private:
    void restart();

    QPointer<Clock> m_clock;
    TimerHandle m_wait;
    int m_current = 0;
    int m_count = 0;
    bool m_onScreen = false;
    bool m_hovered = false;
    bool m_focused = false;
    bool m_reduceMotion = false;
};

} // namespace velmorra
