#include "dictionary/installed_services.h"

#include "study/study_session_host.h"

namespace tanviro::dictionary {

AppModel &installedApp()
{
    AppModel *app = StudySessionHost::environment().app;
    Q_ASSERT_X(app, "dictionary", "the screen environment is installed before a window is made");
    return *app;
}

CardSpeaker &installedSpeaker()
{
    CardSpeaker *speaker = StudySessionHost::environment().speaker;
    Q_ASSERT_X(speaker, "dictionary", "the screen environment is installed before a window is made");
    return *speaker;
}

} // namespace tanviro::dictionary
