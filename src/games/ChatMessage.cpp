/*
 * Reads a message's variant content through one accessor per payload field and sums it up in one
 * line. Each accessor asks std::get_if, which gives null when another alternative is held, and
 * then falls back to an empty value.
 */
#include "games/ChatMessage.h"

#include "core/JsonReader.h"
#include "wire/VariantLists.h"

namespace velmorra {

QString ChatMessage::text() const
{
    const auto *text = std::get_if<QString>(&content);
    return text ? *text : QString();
}

GameMode ChatMessage::inviteGame() const
{
    const auto *invite = std::get_if<ChatInvite>(&content);
    return invite ? invite->game : GameMode();
}

QString ChatMessage::inviteLabel() const
{
    const auto *invite = std::get_if<ChatInvite>(&content);
    return invite ? invite->label : QString();
}

QString ChatMessage::inviteCode() const
{
    const auto *invite = std::get_if<ChatInvite>(&content);
    // Empty in two cases: the message is no invitation, or the invitation has no code.
    return invite ? invite->code.value_or(QString()) : QString();
}

GifMedia ChatMessage::gif() const
{
    const auto *gif = std::get_if<GifMedia>(&content);
    return gif ? *gif : GifMedia();
}

QVariantList ChatMessage::reactionList() const
{
    return toVariantList(reactions);
}

QString ChatMessage::preview() const
{
    const QString mine = fromMe ? QStringLiteral("Toi : ") : QString();
    switch (kind()) {
    case Kind::text: return mine + text();
    case Kind::gif: return mine + QStringLiteral("GIF");
    case Kind::invite:
        // The wording itself tells sent from received, so `mine` is left out here.
        return (fromMe ? QStringLiteral("Invitation envoyée · ") : QStringLiteral("Invitation · "))
            + inviteGame().title;
    }
    return {};
}

} // namespace velmorra
