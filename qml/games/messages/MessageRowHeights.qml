import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Messages

// The heights of the messages tab's rows, from the texts they show laid out
// as the rows lay them out (`ConversationRow`, `FriendPickRow`), without
// making a row.
Item {
    visible: false

    // A conversation's time label changes only when the day does.
    readonly property string today: Minute.now.toDateString()

    // A conversation: the partner's name over the preview, beside the avatar
    // and the time over the unread badge. Each line is as tall as the fonts
    // that draw its own text.
    function conversation(info, width) {
        const unread = (info.unread || 0) >= 1
        const time = info.date ? Messages.timeLabel(info.date, Minute.now) : ""
        const timeWidth = time.length > 0 ? conversationTime.widthOf(time) : 0
        const badgeWidth = unread ? Math.max(22, unreadCount.widthOf(String(info.unread)) + 10) : 1
        const textWidth = width - 32 - 50 - Math.max(timeWidth, badgeWidth) - 28 - 8
        conversationName.font.weight = unread ? Font.Bold : Font.DemiBold
        const texts = conversationName.heightOf(info.name || "", textWidth) + 3
                      + preview.heightOf(info.typing ? "écrit…" : (info.preview || ""), textWidth)
        const trailing = (time.length > 0 ? conversationTime.implicitHeight + 6 : 0) + 22
        return Math.max(50, texts, trailing) + 24
    }

    // A friend to write to: the name, "En ligne" under it for a connected
    // friend when `presence`, and the trailing symbol ("chevron.right" or
    // "square.and.pencil").
    function friendPick(record, presence, trailingSymbol, width) {
        const symbol = trailingSymbol === "chevron.right" ? chevron : pencil
        const textWidth = width - 32 - 44 - symbol.implicitWidth - 28
        const connected = record.status.kind !== 2
        const texts = pickName.heightOf(record.name, textWidth) + (presence && connected ? 2 + online.implicitHeight : 0)
        return Math.max(44, texts, symbol.implicitHeight) + 20
    }

    TextProbe { id: conversationName; font.pixelSize: 16; elide: Text.ElideRight; maximumLineCount: 1 }
    TextProbe { id: preview; font.pixelSize: 14; elide: Text.ElideRight; maximumLineCount: 1 }
    TextProbe { id: conversationTime; font.pixelSize: 12 }
    TextProbe { id: unreadCount; font.pixelSize: 12; font.weight: Font.Bold }
    TextProbe { id: pickName; font.pixelSize: 16; font.weight: Font.DemiBold; elide: Text.ElideRight; maximumLineCount: 1 }
    TextProbe { id: online; text: "En ligne"; font.pixelSize: 13 }
    SymbolImage { id: chevron; name: "chevron.right"; size: 12; font.weight: Font.Bold }
    SymbolImage { id: pencil; name: "square.and.pencil"; size: 14; font.weight: Font.Bold }
}
