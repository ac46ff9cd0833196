#pragma once

#include "games/GameFamily.h"
#include "games/GameMode.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace velmorra {

// The daily quiz card, before and after today's quiz.
struct DailyCard {
    Q_GADGET
    Q_PROPERTY(bool done MEMBER done CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString line MEMBER line CONSTANT)
    Q_PROPERTY(QString button MEMBER button CONSTANT)
public:
    bool done = false;
    QString symbol;
    QString line;
    QString button;

    static DailyCard of(bool done);
};

// One game shelf of the home screen.
struct Shelf {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString family MEMBER family CONSTANT)
    Q_PROPERTY(QVariantList games READ gameList CONSTANT)
public:
    QString title;
    QString family; // the family opened by "Tout voir"
    QList<GameMode> games;

    QVariantList gameList() const;
};

// The home screen's choices that do not depend on layout.
struct HomePage {
    // One recently played game is not a shelf.
    static bool showsRecentShelf(int recentCount) { return recentCount >= 2; }
    // The family shelves under the Originals, in display order.
    static QList<Shelf> familyShelves();
    // "16 jeux · recherche par nom ou catégorie"
    static QString exploreLine();
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::DailyCard)
Q_DECLARE_METATYPE(velmorra::Shelf)
