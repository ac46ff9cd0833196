#pragma once

#include "http/ApiReply.h"
#include "http/ApiRequest.h"

#include <QString>

#include <functional>

namespace velmorra::server {

// A request refused for a reason the user reads: thrown by the games stores,
// answered by the endpoint as {"error": code, "message": French text}.
struct Refusal {
    int status = 400;
    QString code;
    QString message;

    ApiReply reply() const { return ApiReply::error(status, code, message); }

    // The caller's account is gone: answered as an expired session.
    static Refusal unauthorized() { return {401, ApiReply::unauthorizedCode, ApiReply::unauthorizedMessage}; }
};

// The handler with its refusals answered.
inline std::function<ApiReply(const ApiRequest &)> answeringRefusals(std::function<ApiReply(const ApiRequest &)> handler)
{
    return [handler = std::move(handler)](const ApiRequest &request) {
        try {
            return handler(request);
        } catch (const Refusal &refusal) {
            return refusal.reply();
        }
    };
}

} // namespace velmorra::server
