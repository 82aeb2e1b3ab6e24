/*
 * Hands out references to the application state and speaker held by the study session host's
 * screen environment.
 */
#include "dictionary/installed_services.h"

#include "study/study_session_host.h"

namespace tanviro::dictionary {

AppModel &installedApp()
{
    return *StudySessionHost::screenEnvironment().app;
}

CardSpeaker &installedSpeaker()
{
    return *StudySessionHost::screenEnvironment().speaker;
}

} // namespace tanviro::dictionary
