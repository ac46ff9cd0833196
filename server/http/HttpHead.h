#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>

#include <variant>

namespace velmorra::server {

// The request line and header fields of one HTTP/1.x request.
struct HttpHead {
    // What a request may send before its body; past that it is refused
    // without being read further.
    static constexpr qsizetype MaxRequestLineBytes = 8 * 1024;
    static constexpr qsizetype MaxBytes = 16 * 1024; // with the fields and the blank line
    static constexpr int MaxFields = 100;

    QByteArray method;
    QByteArray path;  // as sent: percent-encoding kept, no query
    QByteArray query; // as sent, without "?"
    int minorVersion = 1; // HTTP/1.x
    QList<QPair<QByteArray, QByteArray>> fields;
    qint64 contentLength = 0;
    bool transferCoded = false; // a Transfer-Encoding field: the body's length is not declared

    // Whether a field of that name lists `token` (comma-separated, case-insensitive).
    bool lists(QByteArrayView name, QByteArrayView token) const;
    // HTTP/1.1 keeps the connection unless told "close"; HTTP/1.0 only when told "keep-alive".
    bool keepAlive() const;

    // Where a head ends in the bytes received so far.
    struct Extent {
        qsizetype length = 0; // through the blank line; 0 while more must arrive
        // A status when the head already breaks a bound (414, 431) or a
        // line ends with a bare LF (400).
        int refusal = 0;
    };
    static Extent extent(QByteArrayView received);

    // The method the received bytes start with, once the space after it has
    // arrived: known even when the rest of the head is refused.
    static QByteArrayView methodOf(QByteArrayView received);

    // Reads a whole head, blank line included; the status to answer when it
    // is not a request this server takes.
    static std::variant<HttpHead, int> parse(QByteArrayView bytes);
};

} // namespace velmorra::server
