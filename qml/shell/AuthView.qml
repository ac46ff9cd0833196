import QtQuick
import Velmorra
import Velmorra.Shell

// The signed-out side: the welcome page, the sign-in form and the sign-up
// form over one background that dims behind the forms.
Item {
    id: view
    property bool revealed: false
    readonly property alias model: model

    AuthViewModel { id: model }

    AuthBackground {
        anchors.fill: parent
        dimmed: model.mode !== AuthViewModel.Welcome
    }

    Loader {
        id: page
        objectName: "authPage"
        anchors.fill: parent
        property int mode: model.mode
        sourceComponent: mode === AuthViewModel.SignIn ? signInForm
                       : mode === AuthViewModel.SignUp ? signUpForm : welcome
        onModeChanged: { opacity = 0; scale = 0.98; fadeIn.restart() }
        ParallelAnimation {
            id: fadeIn
            Spring { target: page; targetProperty: "opacity"; to: 1; response: 0.4; dampingFraction: 0.85 }
            Spring { target: page; targetProperty: "scale"; to: 1; response: 0.4; dampingFraction: 0.85 }
        }
    }

    Component {
        id: welcome
        WelcomePage {
            revealed: view.revealed
            notice: model.notice
            onProvider: provider => model.showProviderNotice(provider)
            onSignUp: model.go(AuthViewModel.SignUp)
            onSignIn: model.go(AuthViewModel.SignIn)
        }
    }
    Component {
        id: signInForm
        EmailForm {
            kind: EmailFormModel.SignIn
            onBack: model.go(AuthViewModel.Welcome)
            onSwitchForm: model.go(AuthViewModel.SignUp)
        }
    }
    Component {
        id: signUpForm
        EmailForm {
            kind: EmailFormModel.SignUp
            onBack: model.go(AuthViewModel.Welcome)
            onSwitchForm: model.go(AuthViewModel.SignIn)
        }
    }
}
