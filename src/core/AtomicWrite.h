#pragma once

#include <QByteArray>
#include <QString>

namespace velmorra {

enum class FileAccess {
    usual,     // an existing file's permissions, else the process's default
    ownerOnly, // read and write by the owner, nothing for anyone else
};

// Replaces the file at `path` with `data` whole, or leaves it as it was and
// answers false. QSaveFile alone does not do that on a full disk: a small
// write waits in its buffer, and commit() renames the temporary file over the
// old one even when the flush that should fill it fails.
bool writeAtomically(const QString &path, const QByteArray &data, FileAccess access = FileAccess::usual);

} // namespace velmorra
