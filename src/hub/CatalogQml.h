#pragma once

#include "games/GameMode.h"

#include <QObject>
#include <QVariantList>

namespace velmorra {

// The catalogue as QML reads it (`Catalog` in `Velmorra.Hub`): the games,
// their families with the pages' taglines and symbols, the quiz themes and
// difficulties.
class CatalogQml : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList games READ games CONSTANT)
    Q_PROPERTY(QVariantList families READ families CONSTANT)
    Q_PROPERTY(QVariantList quizThemes READ quizThemes CONSTANT)
    Q_PROPERTY(QVariantList difficulties READ difficulties CONSTANT)
public:
    using QObject::QObject;

    QVariantList games() const;
    // [{id, title, tagline, symbol, countText}] in display order.
    QVariantList families() const;
    QVariantList quizThemes() const;
    QVariantList difficulties() const;

    Q_INVOKABLE velmorra::GameMode named(const QString &id) const;
    Q_INVOKABLE QVariantList gamesIn(const QString &family) const;
    Q_INVOKABLE QVariantMap family(const QString &id) const;
};

} // namespace velmorra
