#include "exam/exam_session_host.h"

#include "exam/exam_screen_model.h"
#include "study/study_session_host.h"

namespace tanviro {

namespace {

// Taken, or being generated: what a visit to another section must not lose.
bool underWay(ExamScreenModel::Phase phase)
{
    return phase == ExamScreenModel::Phase::Taking || phase == ExamScreenModel::Phase::Loading;
}

// The answer sheet and the submit question close: no page shows them now.
void closeSheets(ExamScreenModel &screen)
{
    screen.setShowSheet(false);
    screen.setShowSubmitConfirm(false);
}

} // namespace

ExamSessionHost::ExamSessionHost(QObject *parent)
    : ExamSessionHost(*StudySessionHost::screenEnvironment().app, parent)
{}

ExamSessionHost::ExamSessionHost(AppModel &app, QObject *parent) : QObject(parent), m_app(app)
{
    connect(&app, &AppModel::userChanged, this, [this] {
        if (!m_app.isLoggedIn())
            endExam();
    });
}

ExamSessionHost::~ExamSessionHost() = default;

ExamScreenModel *ExamSessionHost::openPage()
{
    ++m_pages;
    if (!m_screen) {
        // A child, so that QML never takes it for its own.
        m_screen = new ExamScreenModel(this);
        m_screen->setModel(&m_app);
    }
    return m_screen;
}

void ExamSessionHost::endExam()
{
    if (!m_screen)
        return;
    m_screen->reset();
    closeSheets(*m_screen);
    if (m_pages > 0)
        return; // it goes with the last page that shows it, as any screen back at set-up
    m_screen->deleteLater();
    m_screen = nullptr;
}

void ExamSessionHost::closePage()
{
    if (m_pages > 0)
        --m_pages;
    if (m_pages > 0 || !m_screen)
        return;
    if (underWay(m_screen->phase())) {
        closeSheets(*m_screen);
        return;
    }
    // The page that showed it may still be tearing down its bindings.
    m_screen->deleteLater();
    m_screen = nullptr;
}

} // namespace tanviro
