#pragma once

// What the dictionary's and its tools' models stand on when QML makes them:
// the application state and the speech engine of the screen environment
// the application installed before its first window. GUI thread only.

namespace tanviro {
class AppModel;
class CardSpeaker;
} // namespace tanviro

namespace tanviro::dictionary {

AppModel &installedApp();
CardSpeaker &installedSpeaker();

} // namespace tanviro::dictionary
