#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace velmorra {

// The quiz screen's rules as QML calls them, from the values its small views
// are given: `QuizRules.answerState(phase, selected, answer, choice)` and so on.
// Absent values arrive as undefined or null.
class QuizRulesQml : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE int answerState(int phase, const QVariant &selected, qint64 answer, int choice) const;
    Q_INVOKABLE qint64 segmentCount(qint64 total) const;
    Q_INVOKABLE int segmentTone(const QVariantList &results, qint64 current, qint64 segment) const;
    Q_INVOKABLE QString progressLabel(qint64 current, qint64 total) const;
    Q_INVOKABLE bool ringWarning(double remaining, bool running) const;
    Q_INVOKABLE double ringFraction(double remaining, double total) const;
    Q_INVOKABLE int shownSecond(double remaining) const;
    Q_INVOKABLE bool ringPulse(double remaining, bool running) const;
    Q_INVOKABLE QString ringLabel(double remaining) const;
};

} // namespace velmorra
