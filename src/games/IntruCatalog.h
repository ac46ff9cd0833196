#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace velmorra {

// One game mode of the impostor game; `id` is the value of MatchSettings::mode.
struct IntruMode {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString tagline MEMBER tagline CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
public:
    QString id;
    QString title;
    QString tagline;
    QString detail;
    QString symbol;

    static const QList<IntruMode> &all();
    // Exact, case-sensitive match; any other id gives "classic".
    static IntruMode named(const QString &id);

    friend bool operator==(const IntruMode &, const IntruMode &) = default;
};

// One word theme of the impostor game; `id` is the value of MatchSettings::theme.
struct IntruTheme {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
public:
    QString id;
    QString title;
    QString symbol;

    static const QList<IntruTheme> &all();
    // Exact match; any other id gives the first entry, "all" (every theme).
    static IntruTheme named(const QString &id);

    friend bool operator==(const IntruTheme &, const IntruTheme &) = default;
};

struct MatchSettings;

// The impostor part of a room's settings line: " · " and the mode's title,
// then " · " and the theme's title unless the theme is "all".
QString intruSummary(const MatchSettings &settings);

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::IntruMode)
Q_DECLARE_METATYPE(velmorra::IntruTheme)
