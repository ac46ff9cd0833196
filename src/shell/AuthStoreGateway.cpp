/*
 * Runs sign-in and sign-up on the account store and turns thrown errors into a returned outcome,
 * so no exception from the awaited call reaches the form. The two operations map errors alike and
 * should stay in step.
 */
#include "shell/AuthStoreGateway.h"

#include "auth/AuthError.h"
#include "auth/AuthStore.h"
#include "net/ApiError.h"

namespace velmorra {

AuthStoreGateway::AuthStoreGateway(AuthStore &store, QObject *parent) : AccountGateway(parent), m_store(store) {}

QCoro::Task<AccountGateway::Outcome> AuthStoreGateway::signIn(QString identifier, QString password)
{
    try {
        // The strings are by-value parameters held in the coroutine's frame, so they can be moved
        // from here.
        co_await m_store.signIn(std::move(identifier), std::move(password));
    } catch (const AuthError &error) {
        co_return userText(error);
    } catch (const ApiError &error) {
        co_return error.text();
    } catch (...) {
        // An empty text is still a value in the optional, so it reads as a failure; success is the
        // nullopt below.
        co_return QString();
    }
    co_return std::nullopt;
}

QCoro::Task<AccountGateway::Outcome> AuthStoreGateway::signUp(QString pseudo, std::optional<QDate> birthDate,
                                                              QString email, QString password)
{
    // The wheel picks a calendar day; the store reads it back in local time.
    std::optional<QDateTime> birth;
    // Without a date, birth stays empty; otherwise it is local midnight of the chosen day.
    if (birthDate)
        birth = QDateTime(*birthDate, QTime(0, 0));
    try {
        co_await m_store.signUp(std::move(pseudo), birth, std::move(email), std::move(password));
    } catch (const AuthError &error) {
        co_return userText(error);
    } catch (const ApiError &error) {
        co_return error.text();
    } catch (...) {
        co_return QString();
    }
    co_return std::nullopt;
}

} // namespace velmorra
