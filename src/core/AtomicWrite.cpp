/*
 * Writes to a QSaveFile's temporary file; any failed step cancels it, so that commit() answers
 * false.
 */
#include "core/AtomicWrite.h"

#include <QSaveFile>

namespace velmorra {

bool writeAtomically(const QString &path, const QByteArray &data, FileAccess access)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Set before the first byte, so the temporary file does not hold the data under wider
    // permissions.
    const bool permitted = access != FileAccess::ownerOnly
        || file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!permitted || file.write(data) != data.size() || !file.flush())
        file.cancelWriting(); // commit() then drops the temporary file
    return file.commit();
}

} // namespace velmorra
