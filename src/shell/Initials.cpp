#include "shell/Initials.h"

#include <QTextBoundaryFinder>

namespace velmorra {

QString Initials::initialOf(const QString &name)
{
    if (name.isEmpty())
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    const auto end = finder.toNextBoundary();
    return name.left(end > 0 ? end : name.size()).toUpper();
}

} // namespace velmorra
