import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The top of a game's screen: its title and, on the right, the lesson control.
RowLayout {
    id: root

    required property string title
    required property GameSession game

    spacing: 8

    Text {
        Layout.fillWidth: true
        text: root.title
        textFormat: Text.PlainText
        font: QVType.title
        color: QVColor.ink
        Accessible.role: Accessible.Heading
    }
    GameLessonButton {
        game: root.game
    }
}
