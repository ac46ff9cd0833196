import QtQuick
import Velmorra
import Velmorra.Shell

Rectangle {
    implicitHeight: row.implicitHeight + 28
    radius: 20
    color: Qt.rgba(VM.jade.r, VM.jade.g, VM.jade.b, 0.07)
    border.color: Qt.rgba(VM.jade.r, VM.jade.g, VM.jade.b, 0.28)
    border.width: 1

    Row {
        id: row
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 12
        SymbolImage {
            width: 24
            height: 24
            name: "location"
            size: 17
            font.weight: Font.Light
            color: VM.jadeBright
        }
        Column {
            width: parent.width - 36
            spacing: 4
            KitText {
                width: parent.width
                text: "Selon ton pays et l'univers"
                font.pixelSize: 14
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
            KitText {
                width: parent.width
                text: "Pour jouer, ces infos suffisent. Pour certains univers (paris, casino, prédiction), des informations complémentaires pourront t'être demandées selon ta localisation : âge, identité."
                font.pixelSize: 13
                color: VM.textSecondary
                wrapMode: Text.Wrap
            }
        }
    }
}
