/*
 * Turns a JSON question file into entries and keeps the app's own bank for the whole process.
 * Decoding errors do not reach callers: they get an empty list, for which QuizDraw uses its
 * built-in pool.
 */
#include "quiz/QuizBank.h"

#include "core/JsonReader.h"

#include <QFile>

namespace velmorra {

namespace {

QuizBankEntry decodeEntry(const QJsonValue &value)
{
    const JsonReader reader(value);
    QuizBankEntry entry{reader.string(QStringLiteral("theme")), reader.integer(QStringLiteral("level")),
                        reader.string(QStringLiteral("category")), reader.string(QStringLiteral("text")),
                        reader.stringList(QStringLiteral("choices"))};
    // Thrown, not skipped: decode catches it and drops the entries gathered so far.
    if (entry.choices.isEmpty())
        throw DecodeError(QStringLiteral("a question without choices: %1").arg(entry.text));
    return entry;
}

} // namespace

QList<QuizBankEntry> QuizBank::decode(const QByteArray &json)
{
    const auto document = parseJson(json);
    if (!document || !document->isArray())
        return {};
    QList<QuizBankEntry> entries;
    try {
        for (const auto &element : document->toArray()) {
            auto entry = decodeEntry(element);
            // Checked after decoding, so a five-choice entry is left out but must still be well
            // formed.
            if (entry.choices.size() <= maxChoices)
                entries.append(std::move(entry));
        }
    } catch (const DecodeError &) {
        return {};
    }
    return entries;
}

const QList<QuizBankEntry> &QuizBank::shipped()
{
    // A failed open is kept too: the bank then stays empty until the process ends.
    static const QList<QuizBankEntry> bank = [] {
        QFile file(QStringLiteral(":/resources/QuizBank.json"));
        if (!file.open(QIODevice::ReadOnly))
            return QList<QuizBankEntry>();
        return decode(file.readAll());
    }();
    return bank;
}

} // namespace velmorra
