#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QStringList>

namespace velmorra {

// The settings a room or a match carries.
struct MatchSettings {
    Q_GADGET
    Q_PROPERTY(int rounds MEMBER rounds)
    Q_PROPERTY(int seconds MEMBER seconds)
    Q_PROPERTY(QString theme MEMBER theme)
    Q_PROPERTY(QString difficulty MEMBER difficulty)
    Q_PROPERTY(QStringList rules MEMBER rules)
    Q_PROPERTY(QString mode MEMBER mode)
    Q_PROPERTY(QString quizSummary READ quizSummary)
public:
    int rounds = 0;
    int seconds = 0;
    QString theme = QStringLiteral("all");
    QString difficulty = QStringLiteral("mixed");
    QStringList rules;
    QString mode = QStringLiteral("classic");

    // " · Theme · Difficulty" for the parts that differ from "all" and
    // "mixed", so it can be appended to another label; empty when neither.
    QString quizSummary() const;

    // All six keys are written and all six are required when read;
    // fromJson throws DecodeError.
    QJsonObject toJson() const;
    static MatchSettings fromJson(const QJsonValue &value);

    friend bool operator==(const MatchSettings &, const MatchSettings &) = default;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::MatchSettings)
