#pragma once

#include <QString>

namespace velmorra {

// The failure of every request to the back end, thrown by value. `text()` is
// what screens and toasts show.
struct ApiError {
    enum class Kind { server, unauthorized, offline, unexpected };

    Kind kind = Kind::unexpected;
    QString code;    // server only: the reply's "error"
    QString message; // server only: the reply's "message"

    static ApiError server(QString code, QString message) { return {Kind::server, std::move(code), std::move(message)}; }
    static ApiError unauthorized() { return {Kind::unauthorized, {}, {}}; }
    static ApiError offline() { return {Kind::offline, {}, {}}; }
    static ApiError unexpected() { return {Kind::unexpected, {}, {}}; }

    QString text() const;
    bool operator==(const ApiError &) const = default;
};

} // namespace velmorra
