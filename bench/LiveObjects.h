#pragma once

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QThread>
#include <QString>
#include <QStringList>

#include <private/qqmlcontextdata_p.h>
#include <private/qqmldata_p.h>

#include <algorithm>
#include <cstdio>
#include <unordered_set>
#include <vector>

// Qt's own table of tool hooks (QtCore exports it for debuggers and
// inspectors): slot 3 is called from every QObject's constructor, slot 4
// from its destructor.
extern quintptr Q_CORE_EXPORT qtHookData[];

// Every QObject alive in the process, counted through Qt's tool hooks, and
// their count by class between two snapshots.
class LiveObjects {
public:
    static void install()
    {
        qtHookData[addObjectHook] = reinterpret_cast<quintptr>(&added);
        qtHookData[removeObjectHook] = reinterpret_cast<quintptr>(&removed);
    }

    static qsizetype count()
    {
        QMutexLocker lock(&mutex());
        return qsizetype(objects().size());
    }

    // Live objects by class name, those of other threads apart; those of
    // the GUI thread built by QML also by the file that built them ("file:
    // class"); items in no window also as "(no window) file: class". The file
    // is read from the object's context data: asking for its public
    // QQmlContext would make one, which then lives as long as the data does.
    static QHash<QString, int> byClass()
    {
        std::vector<QObject *> live;
        QHash<QString, int> out;
        {
            // Objects of other threads are named while they cannot finish
            // their destruction, which waits on the lock.
            QMutexLocker lock(&mutex());
            for (QObject *o : objects()) {
                if (o->thread() == QThread::currentThread())
                    live.push_back(o);
                else
                    ++out[QStringLiteral("(other thread) ") + QString::fromLatin1(o->metaObject()->className())];
            }
        }
        for (QObject *o : live) {
            const auto name = QString::fromLatin1(o->metaObject()->className());
            ++out[name];
            const QString file = fileOf(o);
            if (!file.isEmpty())
                ++out[file + QStringLiteral(": ") + name];
            // An item out of every window is drawn nowhere: a screen left behind.
            if (auto *item = qobject_cast<QQuickItem *>(o); item && !item->window())
                ++out[QStringLiteral("(no window) ") + (file.isEmpty() ? QStringLiteral("C++") : file)
                      + QStringLiteral(": ") + name];
        }
        return out;
    }

    // How many live items of a class whose name contains `cls` sit under
    // each chain of QML files, from the item up to the window's root.
    static void printChains(const QString &cls)
    {
        std::vector<QObject *> live;
        {
            QMutexLocker lock(&mutex());
            live.assign(objects().begin(), objects().end());
        }
        QHash<QString, int> chains;
        for (QObject *o : live) {
            auto *item = o->thread() == QThread::currentThread() ? qobject_cast<QQuickItem *>(o) : nullptr;
            if (!item || !QString::fromLatin1(o->metaObject()->className()).contains(cls))
                continue;
            QStringList files;
            for (QQuickItem *up = item; up; up = up->parentItem()) {
                QString file = fileOf(up);
                if (file.isEmpty())
                    file = QStringLiteral("?");
                if (files.isEmpty() || files.last() != file)
                    files.append(file);
            }
            ++chains[(item->window() ? QString() : QStringLiteral("(no window) ")) + files.join(QStringLiteral(" < "))];
        }
        for (auto it = chains.begin(); it != chains.end(); ++it)
            std::printf("      %5d %s\n", it.value(), qPrintable(it.key()));
    }

    // The classes whose count changed most from `before` to `after`.
    static void printGrowth(const QHash<QString, int> &before, const QHash<QString, int> &after, int lines)
    {
        QList<std::pair<int, QString>> growth;
        for (auto it = after.begin(); it != after.end(); ++it) {
            const int delta = it.value() - before.value(it.key());
            if (delta != 0)
                growth.append({delta, it.key()});
        }
        for (auto it = before.begin(); it != before.end(); ++it) {
            if (!after.contains(it.key()))
                growth.append({-it.value(), it.key()});
        }
        std::sort(growth.begin(), growth.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        for (int i = 0; i < std::min<int>(lines, int(growth.size())) && growth.at(i).first > 0; ++i)
            std::printf("      +%-5d %s\n", growth.at(i).first, qPrintable(growth.at(i).second));
    }

private:
    // The QML file whose context made `o`, empty for an object made in C++.
    static QString fileOf(const QObject *o)
    {
        const QQmlData *data = QQmlData::get(o);
        return data && data->outerContext ? data->outerContext->baseUrl().fileName() : QString();
    }

    static constexpr int addObjectHook = 3;
    static constexpr int removeObjectHook = 4;

    // Never destroyed: objects still die after main() returns.
    static QMutex &mutex()
    {
        static auto *m = new QMutex;
        return *m;
    }
    static std::unordered_set<QObject *> &objects()
    {
        static auto *set = new std::unordered_set<QObject *>;
        return *set;
    }
    static void added(QObject *o)
    {
        QMutexLocker lock(&mutex());
        objects().insert(o);
    }
    static void removed(QObject *o)
    {
        QMutexLocker lock(&mutex());
        objects().erase(o);
    }
};
