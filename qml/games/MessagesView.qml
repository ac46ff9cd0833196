import QtQuick

// The "Messages" tab of the games universe.
TabPlaceholder {
    objectName: "messagesTab"
}
