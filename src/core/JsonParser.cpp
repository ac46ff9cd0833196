#include "core/JsonParser.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringDecoder>

#include <simdjson.h>

namespace velmorra {

namespace {

// QString::fromUtf8 drops a byte order mark that opens its input; inside a
// JSON string it is a character like any other.
QString toQString(std::string_view utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
}

// The parse has succeeded, so each typed get below matches the element's type.
QJsonValue toQt(simdjson::dom::element element)
{
    using Type = simdjson::dom::element_type;
    switch (element.type()) {
    case Type::OBJECT: {
        // A copy: value_unsafe() refers into the temporary result, which the
        // loop would outlive.
        const simdjson::dom::object fields = element.get_object().value_unsafe();
        QJsonObject object;
        for (const auto &[key, value] : fields)
            object.insert(toQString(key), toQt(value));
        return object;
    }
    case Type::ARRAY: {
        const simdjson::dom::array elements = element.get_array().value_unsafe();
        QJsonArray array;
        for (const auto child : elements)
            array.append(toQt(child));
        return array;
    }
    case Type::STRING:
        return toQString(element.get_string().value_unsafe());
    case Type::INT64:
        return qint64(element.get_int64().value_unsafe());
    case Type::UINT64: // 2^63 and above: beyond qint64, so a double
        return double(element.get_uint64().value_unsafe());
    case Type::DOUBLE:
        return element.get_double().value_unsafe();
    case Type::BOOL:
        return element.get_bool().value_unsafe();
    case Type::NULL_VALUE:
        return QJsonValue(QJsonValue::Null);
    }
    Q_UNREACHABLE();
}

} // namespace

std::optional<QJsonValue> parseJson(const QByteArray &text)
{
    // simdjson reads past the end of its input: it needs its padded copy.
    const simdjson::padded_string padded(text.constData(), size_t(text.size()));
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(padded).get(root) != simdjson::SUCCESS)
        return std::nullopt;
    return toQt(root);
}

} // namespace velmorra
