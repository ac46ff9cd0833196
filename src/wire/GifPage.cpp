/*
 * Reads and writes one page of search results, passing each list to shared helpers and leaving
 * next empty when the reply gives no offset.
 */
#include "wire/GifPage.h"

#include "wire/WireDecode.h"

namespace velmorra::Wire {

GifPage GifPage::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    GifPage page;
    page.gifs = recordList<GifMedia>(r, QStringLiteral("gifs"));
    if (const auto next = r.optInteger(QStringLiteral("next")))
        page.next = int(*next);
    return page;
}

QJsonObject GifPage::toJson() const
{
    QJsonObject out{{QStringLiteral("gifs"), encodeList(gifs)}};
    insertIfSet(out, QStringLiteral("next"), next);
    return out;
}

} // namespace velmorra::Wire
