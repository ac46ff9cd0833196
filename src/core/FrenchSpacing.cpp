#include "core/FrenchSpacing.h"

namespace velmorra {

namespace {

bool keepsSpaceBefore(QChar c)
{
    return c == u'»' || c == u'?' || c == u'!' || c == u':' || c == u';';
}

} // namespace

QString withFrenchSpacing(const QString &text, NoBreakSpace form)
{
    const QString noBreak = form == NoBreakSpace::Entity ? QStringLiteral("&nbsp;") : QString(QChar::Nbsp);
    QString shown;
    shown.reserve(text.size());
    for (qsizetype start = 0; start < text.size();) {
        if (text.at(start) != u' ') {
            shown.append(text.at(start++));
            continue;
        }
        qsizetype end = start;
        while (end < text.size() && text.at(end) == u' ')
            ++end;
        // Every space of the run: one ordinary space left in it would still
        // let the line break there.
        const bool afterQuote = start > 0 && text.at(start - 1) == u'«';
        const bool beforeMark = end < text.size() && keepsSpaceBefore(text.at(end));
        const QString space = afterQuote || beforeMark ? noBreak : QStringLiteral(" ");
        for (; start < end; ++start)
            shown.append(space);
    }
    return shown;
}

} // namespace velmorra
