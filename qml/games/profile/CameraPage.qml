import QtQuick
import QtMultimedia
import Velmorra
import Velmorra.Camera
import Velmorra.Shell

// The full-screen camera: the front camera where there is one, our own
// shutter and cancel. The shot is saved to a file and handed on.
Item {
    id: page
    objectName: "cameraPage"
    signal taken(url path)
    signal cancelled()

    MediaDevices { id: devices }
    readonly property var frontCamera: {
        const inputs = devices.videoInputs
        for (let i = 0; i < inputs.length; ++i) {
            if (inputs[i].position === CameraDevice.FrontFace)
                return inputs[i]
        }
        return devices.defaultVideoInput
    }

    CaptureSession {
        camera: Camera { cameraDevice: page.frontCamera; active: true }
        imageCapture: ImageCapture {
            id: capture
            onImageSaved: (requestId, path) => page.taken("file://" + path)
        }
        videoOutput: feed.videoSink
    }
    CameraFeed {
        id: feed
        onFrameShown: image => output.showImage(image)
    }
    VideoFrameView {
        id: output
        anchors.fill: parent
        fillMode: VideoFrameView.PreserveAspectCrop
    }

    Row {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 40
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 60
        KeyboardPressable {
            objectName: "cameraCancel"
            width: 90
            height: 72
            onClicked: page.cancelled()
            contentItem: KitText { text: "Annuler"; font.pixelSize: 17; font.weight: Font.DemiBold; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
        }
        KeyboardPressable {
            objectName: "cameraShutter"
            width: 72
            height: 72
            enabled: capture.readyForCapture
            onClicked: capture.captureToFile("")
            contentItem: Rectangle {
                radius: 36
                color: "transparent"
                border.width: 4
                border.color: "white"
                Rectangle { anchors.centerIn: parent; width: 58; height: 58; radius: 29; color: "white" }
            }
        }
        Item { width: 90; height: 72 }
    }
}
