/*
 * Keeps the settings in one QJsonObject, loaded once at construction and written back whole after
 * a change. The typed readers go through value() and setStringList() goes through setValue(), so
 * once loaded, the object changes only in setValue() and remove(), which save and then signal. A
 * failed write is only logged: the new value still holds in memory.
 */
#include "core/Defaults.h"

#include "core/AtomicWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

namespace velmorra {

Defaults::Defaults(QString filePath, QObject *parent) : QObject(parent), m_path(std::move(filePath))
{
    load();
}

QString Defaults::standardPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/defaults.json");
}

void Defaults::load()
{
    if (m_path.isEmpty())
        return;
    QFile file(m_path);
    // A file that cannot be opened, such as one not yet created, leaves the store empty without a
    // warning.
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Qt's own parser, not the strict one: the file is ours, and Qt writes a
    // lone surrogate as "\ud800", which the strict parser refuses, losing
    // every setting with it.
    const auto doc = QJsonDocument::fromJson(file.readAll());
    if (doc.isObject())
        m_values = doc.object();
    else
        qWarning("Defaults: %s is not a JSON object, starting empty", qPrintable(m_path));
}

void Defaults::save() const
{
    if (m_path.isEmpty())
        return;
    // QSaveFile does not create missing directories, so the first save would fail without this.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (!writeAtomically(m_path, QJsonDocument(m_values).toJson(QJsonDocument::Compact), FileAccess::ownerOnly))
        qWarning("Defaults: cannot write %s", qPrintable(m_path));
}

QJsonValue Defaults::value(const QString &key) const
{
    const auto it = m_values.constFind(key);
    return it == m_values.constEnd() ? QJsonValue(QJsonValue::Undefined) : *it;
}

bool Defaults::contains(const QString &key) const
{
    return m_values.contains(key);
}

void Defaults::setValue(const QString &key, const QJsonValue &value)
{
    // Undefined stands for an absent key, so storing it removes the key, silently if there was
    // none.
    if (value.isUndefined()) {
        remove(key);
        return;
    }
    // The old value is not compared: setting an equal one writes the file and signals again.
    m_values.insert(key, value);
    save();
    emit changed(key);
}

void Defaults::remove(const QString &key)
{
    if (!m_values.contains(key))
        return;
    m_values.remove(key);
    save();
    emit changed(key);
}

std::optional<bool> Defaults::boolValue(const QString &key) const
{
    const auto v = value(key);
    // Tells a stored false, which is returned, from an absent key or another type, which gives
    // nullopt.
    if (!v.isBool())
        return std::nullopt;
    return v.toBool();
}

QString Defaults::string(const QString &key) const
{
    return value(key).toString();
}

std::optional<QStringList> Defaults::stringList(const QString &key) const
{
    const auto v = value(key);
    if (!v.isArray())
        return std::nullopt;
    QStringList out;
    for (const auto &item : v.toArray()) {
        // One item of another type voids the whole list: ["a", 1] gives nullopt, not ["a"].
        if (!item.isString())
            return std::nullopt;
        out.append(item.toString());
    }
    return out;
}

void Defaults::setStringList(const QString &key, const QStringList &list)
{
    setValue(key, QJsonArray::fromStringList(list));
}

} // namespace velmorra
