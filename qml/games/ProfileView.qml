import QtQuick

// The "Profil" tab of the games universe.
TabPlaceholder {
    objectName: "profileTab"
}
