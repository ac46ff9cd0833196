/*
 * Folds by decomposing, dropping nonspacing marks, then folding case; a search folds both sides.
 */
#include "core/TextFold.h"

namespace velmorra {

QString folded(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        // Decomposition has split "é" into "e" and a combining accent, which is dropped here.
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    }
    return out.toCaseFolded();
}

bool foldedContains(const QString &text, const QString &query)
{
    return folded(text).contains(folded(query));
}

} // namespace velmorra
