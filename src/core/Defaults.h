#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QStringList>

#include <optional>

namespace velmorra {

// The user's key-value store: one JSON object in one file, keys as dotted
// names. Values keep their JSON type (a stored false reads back as false).
// Every write replaces the file atomically and leaves it readable by the
// owner only, since it caches account details.
class Defaults : public QObject {
    Q_OBJECT
public:
    // An empty path keeps everything in memory (tests).
    explicit Defaults(QString filePath = {}, QObject *parent = nullptr);

    static QString standardPath();

    QJsonValue value(const QString &key) const;   // Undefined when absent
    bool contains(const QString &key) const;
    void setValue(const QString &key, const QJsonValue &value);
    void remove(const QString &key);

    std::optional<bool> boolValue(const QString &key) const;
    QString string(const QString &key) const;     // empty when absent or not a string
    std::optional<QStringList> stringList(const QString &key) const;
    void setStringList(const QString &key, const QStringList &list);

    QString filePath() const { return m_path; }

signals:
    void changed(const QString &key);

private:
    void load();
    void save() const;

    QString m_path;
    QJsonObject m_values;
};

} // namespace velmorra
