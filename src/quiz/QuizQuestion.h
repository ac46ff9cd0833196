#pragma once

#include <QMetaType>
#include <QStringList>
#include <QUuid>

class QRandomGenerator;

namespace velmorra {

// One question as a match shows it. `answer` is the index of the right
// choice, -1 while an online question is not yet revealed.
struct QuizQuestion {
    Q_GADGET
    Q_PROPERTY(QUuid id MEMBER id CONSTANT)
    Q_PROPERTY(QString category MEMBER category CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QStringList choices MEMBER choices CONSTANT)
    Q_PROPERTY(qint64 answer MEMBER answer CONSTANT)
public:
    QUuid id = QUuid::createUuid();
    QString category;
    QString text;
    QStringList choices;
    qint64 answer = -1;

    // A copy with a new id and the choices in a new random order; `answer`
    // follows the right choice's text (0 when no choice has it).
    QuizQuestion shuffled(QRandomGenerator &random) const;

    friend bool operator==(const QuizQuestion &, const QuizQuestion &) = default;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::QuizQuestion)
