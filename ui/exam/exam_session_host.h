#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

class AppModel;
class ExamScreenModel;

// What a window's root view holds for its Exams section: the exam screen the
// section's page shows. A screen whose exam is under way (being taken, or
// being generated) outlives its page, so a visit to another section does not
// lose the learner's work: the section's next page shows it as it was left,
// its clock having run on, and a level chosen meanwhile having replaced it,
// as it does on the page. Any other screen goes with the last page that
// shows it, and the next page starts afresh. What the host keeps lives as
// long as the window, or until its learner leaves: signing out (or a session
// the service ended) ends the exam, kept or shown, as it ends every other
// state of that learner.
//
// Made from QML, it stands on the environment's application state. GUI
// thread only.
class ExamSessionHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("exam/exam_screen_model.h")

public:
    // On the installed environment's application state.
    explicit ExamSessionHost(QObject *parent = nullptr);
    // `app` must outlive the host.
    explicit ExamSessionHost(AppModel &app, QObject *parent = nullptr);
    ~ExamSessionHost() override;

    // A page of the section comes: the screen it is to show, the one kept or
    // a new one. The host owns it; the page calls closePage() when it goes.
    Q_INVOKABLE tanviro::ExamScreenModel *openPage();
    // A page openPage() served goes. Once no page shows the screen, it stays
    // while its exam is under way, with its palette sheet and submit question
    // closed (they went with the page); otherwise it goes too, after the
    // page's own teardown.
    Q_INVOKABLE void closePage();

    // The screen a page shows or the one kept; none when there is neither.
    ExamScreenModel *screen() const { return m_screen; }

private:
    // The learner left: the exam ends without a result, and a screen no page
    // shows goes.
    void endExam();

    AppModel &m_app;
    QPointer<ExamScreenModel> m_screen; // a child of the host
    int m_pages = 0;
};

} // namespace tanviro
