#include "http/HttpHead.h"

#include <optional>

namespace velmorra::server {

namespace {

constexpr QByteArrayView Crlf("\r\n");

// Method and field names: the token characters of HTTP.
bool isToken(QByteArrayView text)
{
    static constexpr QByteArrayView Symbols("!#$%&'*+-.^_`|~");
    for (const char c : text) {
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alphanumeric && !Symbols.contains(c))
            return false;
    }
    return !text.isEmpty();
}

// A request target: visible ASCII only, anything else comes percent-encoded.
bool isTarget(QByteArrayView text)
{
    for (const char c : text)
        if (uchar(c) <= 0x20 || uchar(c) >= 0x7f)
            return false;
    return text.startsWith('/');
}

// Field values may hold any byte but control characters (tab aside).
bool isFieldValue(QByteArrayView text)
{
    for (const char c : text)
        if ((uchar(c) < 0x20 && c != '\t') || uchar(c) == 0x7f)
            return false;
    return true;
}

// Decimal digits only, at most 18 of them, so that the value fits.
std::optional<qint64> parseLength(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// 0 for "HTTP/1.x", with x in `minor` (a later 1.x is answered as 1.1);
// otherwise the status to answer: 505 for another major version, else 400.
int checkVersion(QByteArrayView text, int *minor)
{
    const bool wellFormed = text.size() == 8 && text.startsWith("HTTP/") && text[6] == '.'
                            && text[5] >= '0' && text[5] <= '9' && text[7] >= '0' && text[7] <= '9';
    if (!wellFormed)
        return 400;
    if (text[5] != '1')
        return 505;
    *minor = text[7] == '0' ? 0 : 1;
    return 0;
}

} // namespace

bool HttpHead::lists(QByteArrayView name, QByteArrayView token) const
{
    for (const auto &[key, value] : fields) {
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QByteArrayView rest(value);
        while (!rest.isEmpty()) {
            const auto comma = rest.indexOf(',');
            const auto item = (comma < 0 ? rest : rest.first(comma)).trimmed();
            if (item.compare(token, Qt::CaseInsensitive) == 0)
                return true;
            rest = comma < 0 ? QByteArrayView() : rest.sliced(comma + 1);
        }
    }
    return false;
}

bool HttpHead::keepAlive() const
{
    return minorVersion >= 1 ? !lists("Connection", "close") : lists("Connection", "keep-alive");
}

// Every line ends with CRLF: a bare LF is refused as soon as it arrives, not
// taken for a line's end, so that no head reads as two different requests
// here and at a peer that ends lines otherwise.
HttpHead::Extent HttpHead::extent(QByteArrayView received)
{
    for (qsizetype lineStart = 0;;) {
        const bool requestLine = lineStart == 0;
        const auto bound = requestLine ? MaxRequestLineBytes + Crlf.size() : MaxBytes;
        const auto lineEnd = received.first(qMin(received.size(), bound)).indexOf('\n', lineStart);
        if (lineEnd < 0) {
            if (received.size() < bound)
                return {};
            return {0, requestLine ? 414 : 431};
        }
        if (lineEnd == 0 || received[lineEnd - 1] != '\r')
            return {0, 400};
        if (!requestLine && lineEnd == lineStart + 1)
            return {lineEnd + 1, 0};
        lineStart = lineEnd + 1;
    }
}

QByteArrayView HttpHead::methodOf(QByteArrayView received)
{
    const auto space = received.indexOf(' ');
    const auto method = received.first(qMax<qsizetype>(space, 0));
    return isToken(method) ? method : QByteArrayView();
}

std::variant<HttpHead, int> HttpHead::parse(QByteArrayView bytes)
{
    // Without the blank line's own CRLF, every line ends with one.
    bytes.chop(Crlf.size());
    const auto requestLineEnd = bytes.indexOf(Crlf);
    const auto requestLine = bytes.first(requestLineEnd);
    const auto firstSpace = requestLine.indexOf(' ');
    const auto lastSpace = requestLine.lastIndexOf(' ');
    if (firstSpace <= 0 || lastSpace == firstSpace)
        return 400;
    const auto method = requestLine.first(firstSpace);
    const auto target = requestLine.sliced(firstSpace + 1, lastSpace - firstSpace - 1);
    if (!isToken(method) || !isTarget(target))
        return 400;
    HttpHead head;
    if (const int refusal = checkVersion(requestLine.sliced(lastSpace + 1), &head.minorVersion))
        return refusal;
    head.method = method.toByteArray();
    const auto mark = target.indexOf('?');
    head.path = (mark < 0 ? target : target.first(mark)).toByteArray();
    if (mark >= 0)
        head.query = target.sliced(mark + 1).toByteArray();

    std::optional<qint64> length;
    bool authorized = false;
    bool hosted = false;
    for (auto pos = requestLineEnd + Crlf.size(); pos < bytes.size();) {
        const auto end = bytes.indexOf(Crlf, pos);
        const auto line = bytes.sliced(pos, end - pos);
        pos = end + Crlf.size();
        if (head.fields.size() == MaxFields)
            return 431;
        // A name is a token right up to the colon: no folded lines, no space before it.
        const auto colon = line.indexOf(':');
        const auto name = line.first(qMax<qsizetype>(colon, 0));
        const auto value = line.sliced(colon + 1).trimmed();
        if (!isToken(name) || !isFieldValue(value))
            return 400;
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            const auto declared = parseLength(value);
            if (!declared || (length && *length != *declared))
                return 400;
            length = declared;
        } else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
            head.transferCoded = true;
        } else if (name.compare("Authorization", Qt::CaseInsensitive) == 0) {
            // Two credentials name no one caller: the first must not win
            // on routes, nor on the WebSocket handshake read from this head.
            if (authorized)
                return 400;
            authorized = true;
        } else if (name.compare("Host", Qt::CaseInsensitive) == 0) {
            // Two hosts name no one target, and HTTP/1.1 always names it.
            if (hosted)
                return 400;
            hosted = true;
        }
        head.fields.append({name.toByteArray(), value.toByteArray()});
    }
    if (!hosted && head.minorVersion >= 1)
        return 400;
    head.contentLength = length.value_or(0);
    return head;
}

} // namespace velmorra::server
