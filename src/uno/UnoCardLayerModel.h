#pragma once

#include "core/Clock.h"
#include "core/KeyedListModel.h"
#include "uno/UnoCard.h"
#include "uno/UnoTableGeometry.h"

#include <QHash>

#include <optional>

namespace velmorra {

class UnoEngine;

// One row per card the table shows: the top 3 of the draw pile, the top 4 of
// the discard pile, my hand and my card in flight, merged by card id. A card
// that changes place keeps its row (and its delegate), so it glides from its
// old pose to the new one. Rows that leave stay for their exit: a card drawn
// by an opponent flies to that seat, a covered discard card fades.
class UnoCardLayerModel : public KeyedListModel {
    Q_OBJECT
    Q_PROPERTY(double landingDepth READ landingDepth CONSTANT)
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        CardRole,
        PlaceRole,
        FaceUpRole,
        XRole,
        YRole,
        RotationRole,
        ScaleRole,
        OpacityRole,
        ZRole,
        DimmedRole,
        PlayableRole,
        EnterDxRole,
        EnterDyRole,
        EnterScaleRole,
        EnterOpacityRole,
        EnterAngleRole,
    };

    // Where a row stands: its target pose (centre, degrees, scale of a pile
    // card, opacity) and, for a card that enters, the pose it comes from as
    // an offset and factors.
    struct Row {
        QString id;
        UnoCard card;
        QString place; // "draw", "discard", "hand", "flying", "leaving"
        bool faceUp = true;
        double x = 0;
        double y = 0;
        double rotation = 0;
        double scale = 1;
        double opacity = 1;
        double z = 0;
        bool dimmed = false;
        bool playable = false;
        double enterDx = 0;
        double enterDy = 0;
        double enterScale = 1;
        double enterOpacity = 1;
        double enterAngle = 0;
        bool operator==(const Row &) const = default;
    };

    static constexpr qint64 flyAwayMs = 450;
    static constexpr qint64 fadeMs = 350;
    // The landing pulse draws over the piles and my hand but under my card
    // in flight, which flies over everything.
    static constexpr double pulseDepth = 999;
    static constexpr double flyingDepth = 1000;
    double landingDepth() const { return pulseDepth; }

    UnoCardLayerModel(Clock &clock, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Recomputes every row from the engine, the table's metrics and the card
    // in flight (if any) with its end pose.
    void sync(const UnoEngine &engine, const UnoTableMetrics &metrics, const std::optional<QString> &flyingId,
              const std::optional<UnoFlight> &flight);

    const QList<Row> &rows() const { return m_rows; }
    std::optional<Row> row(const QString &id) const;
    // The layout frame of a hand card in table coordinates (unrotated) and its tilt.
    std::optional<QRectF> handFrame(const QString &id) const;
    double handTilt(const QString &id) const;

private:
    void drop(const QString &id);

    Clock &m_clock;
    QList<Row> m_rows;
    QHash<QString, TimerHandle> m_exits;
    QHash<QString, QRectF> m_handFrames;
    QHash<QString, double> m_handTilts;
};

} // namespace velmorra
