import QtQuick
import Velmorra
import Velmorra.Shell

// The free / stake switch of the games home: a coloured pill slides to the
// chosen side. It writes `isStake` only when the other side is tapped.
Item {
    id: modeSwitch
    property bool isStake: false
    signal changed(bool isStake)

    implicitWidth: row.implicitWidth + 6
    implicitHeight: 38

    VmGlass { anchors.fill: parent; radius: height / 2 }

    Rectangle {
        id: pill
        objectName: "pill"
        y: 3
        height: 32
        radius: 16
        x: 3 + (modeSwitch.isStake ? stake.x : free.x)
        width: modeSwitch.isStake ? stake.width : free.width
        color: modeSwitch.isStake ? VM.stakeAccent : VM.gamesAccent
        Behavior on x { Spring { response: 0.42; dampingFraction: 1 } }
        Behavior on width { Spring { response: 0.42; dampingFraction: 1 } }
        Behavior on color { ColorAnimation { duration: SpringCurve.duration(0.42, 1) } }
    }

    Row {
        id: row
        x: 3
        y: 3
        spacing: 2
        ModeSegment {
            id: free
            objectName: "freeSide"
            title: "Gratuit"
            isOn: !modeSwitch.isStake
            onPicked: modeSwitch.pick(false)
        }
        ModeSegment {
            id: stake
            objectName: "stakeSide"
            title: "Mise"
            symbol: "lock.fill"
            isOn: modeSwitch.isStake
            onPicked: modeSwitch.pick(true)
        }
    }

    function pick(stakeSide) {
        if (stakeSide === isStake)
            return
        Haptics.impact("medium")
        isStake = stakeSide
        changed(stakeSide)
    }
}
