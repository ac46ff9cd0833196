/*
 * Turns a pseudo into three comparison keys and tells whether two sets of keys meet. Each key is
 * made by normalising the text with ICU, settling its case, and reducing the result to its
 * confusable skeleton. A failure inside ICU ends the process, so callers never get a partial key.
 */
#include "accounts/PseudoLookalikes.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

namespace velmorra::server::PseudoLookalikes {

namespace {

icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    // The length is passed because ICU's buffer need not end in a zero.
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// The checker is only read once made, which ICU allows from any thread.
const USpoofChecker &spoofChecker()
{
    static const icu::LocalUSpoofCheckerPointer checker([] {
        UErrorCode status = U_ZERO_ERROR;
        auto *made = uspoof_open(&status);
        if (U_FAILURE(status))
            qFatal("ICU gave no confusable checker: %s", u_errorName(status));
        return made;
    }());
    return *checker.getAlias();
}

QString skeleton(const icu::UnicodeString &text)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString out;
    uspoof_getSkeletonUnicodeString(&spoofChecker(), 0, text, out, &status);
    if (U_FAILURE(status))
        qFatal("ICU made no confusable skeleton: %s", u_errorName(status));
    return fromIcu(out);
}

} // namespace

Keys of(const QString &pseudo)
{
    UErrorCode status = U_ZERO_ERROR;
    const auto source = toIcu(pseudo);
    // NFKC with case folding for the small letters; NFKC then capitals; NFKC
    // alone as written.
    const auto folded = icu::Normalizer2::getNFKCCasefoldInstance(status)->normalize(source, status);
    const auto written = icu::Normalizer2::getNFKCInstance(status)->normalize(source, status);
    if (U_FAILURE(status))
        qFatal("ICU normalisation failed: %s", u_errorName(status));
    auto capitals = written;
    // The root locale keeps language rules out: under Turkish ones a small "i" would become a
    // dotted capital.
    capitals.toUpper(icu::Locale::getRoot());
    return {skeleton(folded), skeleton(capitals), skeleton(written)};
}

bool alike(const Keys &a, const Keys &b)
{
    // "Il" and "ll" differ in small letters ("il", "ll") but meet as written, where the skeleton
    // of "I" is "l".
    return a.small == b.small || a.capitals == b.capitals || a.asWritten == b.asWritten;
}

} // namespace velmorra::server::PseudoLookalikes
