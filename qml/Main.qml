import QtQuick

Item {
    id: root
    objectName: "root"
    width: 393
    height: 852
}
