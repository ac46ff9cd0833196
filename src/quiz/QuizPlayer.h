#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

namespace velmorra {

// One seat of a quiz match, known by its display name ("Toi" for the local
// player). `gain` and `wasCorrect` are absent while a question is open.
struct QuizPlayer {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(qint64 score MEMBER score CONSTANT)
    Q_PROPERTY(bool answered MEMBER answered CONSTANT)
    Q_PROPERTY(QVariant gain READ gainValue CONSTANT)
    Q_PROPERTY(QVariant wasCorrect READ wasCorrectValue CONSTANT)
public:
    QString id;
    qint64 score = 0;
    bool answered = false;
    std::optional<qint64> gain;
    std::optional<bool> wasCorrect;

    // Null when absent, for QML.
    QVariant gainValue() const { return gain ? QVariant(*gain) : QVariant(); }
    QVariant wasCorrectValue() const { return wasCorrect ? QVariant(*wasCorrect) : QVariant(); }

    friend bool operator==(const QuizPlayer &, const QuizPlayer &) = default;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::QuizPlayer)
