#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// Writes `bytes` as the whole activity file at `path`, as the app would.
inline void writeStateFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}
