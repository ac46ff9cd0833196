import QtQuick

// The "Amis" tab of the games universe.
TabPlaceholder {
    objectName: "friendsTab"
}
