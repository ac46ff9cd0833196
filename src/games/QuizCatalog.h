#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace velmorra {

// One quiz question theme.
struct QuizTheme {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
public:
    QString id;
    QString title;
    QString symbol;

    static const QList<QuizTheme> &all();
    // The entry with that id, else the first one ("all", "Tous").
    static QuizTheme named(const QString &id);

    friend bool operator==(const QuizTheme &, const QuizTheme &) = default;
};

// One quiz difficulty.
struct QuizDifficulty {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
public:
    QString id;
    QString title;
    QString symbol;

    static const QList<QuizDifficulty> &all();
    // The entry with that id, else the first one ("mixed", "Mixte").
    static QuizDifficulty named(const QString &id);

    friend bool operator==(const QuizDifficulty &, const QuizDifficulty &) = default;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::QuizTheme)
Q_DECLARE_METATYPE(velmorra::QuizDifficulty)
