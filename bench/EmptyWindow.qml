import QtQuick

Rectangle {
    color: "#010703"
}
