#include "shell/Typography.h"

#include "core/FrenchSpacing.h"

#include <QMetaEnum>
#include <QQuickItem>

namespace velmorra {

namespace {

// Qt Quick's Text type, under any QML type built on it.
const QMetaObject *textType(const QObject *item)
{
    for (const auto *type = item->metaObject(); type; type = type->superClass()) {
        if (qstrcmp(type->className(), "QQuickText") == 0)
            return type;
    }
    return nullptr;
}

bool readsMarkup(const QObject *item, const QMetaObject *type)
{
    const auto formats = type->enumerator(type->indexOfEnumerator("TextFormat"));
    const QByteArray format = formats.valueToKey(item->property("textFormat").toInt());
    return format == "StyledText" || format == "RichText";
}

} // namespace

void Typography::show(QQuickItem *item, const QString &text) const
{
    const auto *type = item ? textType(item) : nullptr;
    if (!type)
        return;
    const auto form = readsMarkup(item, type) ? NoBreakSpace::Entity : NoBreakSpace::Character;
    type->property(type->indexOfProperty("text")).write(item, withFrenchSpacing(text, form));
}

} // namespace velmorra
