import QtQuick

// The "Classement" tab of the games universe.
TabPlaceholder {
    objectName: "rankingTab"
}
