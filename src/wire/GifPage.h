#pragma once

#include "wire/GifMedia.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <optional>

namespace velmorra::Wire {

// One page of a GIF search: its GIFs in display order and the offset of the
// following page, none at the end. fromJson reads strictly and throws
// DecodeError; toJson writes the form fromJson reads.
struct GifPage {
    QList<GifMedia> gifs;
    std::optional<int> next;

    static GifPage fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    friend bool operator==(const GifPage &, const GifPage &) = default;
};

} // namespace velmorra::Wire
