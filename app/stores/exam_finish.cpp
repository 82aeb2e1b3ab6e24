#include "stores/exam_finish.h"

#include "stores/exam_history.h"
#include "stores/exam_store.h"
#include "stores/wrong_answer_book.h"

#include <QPointer>

namespace tanviro {

void connectExamFinish(ExamStore &store, ExamHistory &history, WrongAnswerBook &book)
{
    store.setOnFinish([toHistory = &history, exam = QPointer<ExamStore>(&store),
                       toBook = QPointer<WrongAnswerBook>(&book)](const ExamResult &result) {
        // The history writes on its own thread; nobody waits for it here.
        [[maybe_unused]] auto adding = toHistory->add(result);
        if (exam && toBook)
            toBook->record(exam->questions(), exam->answers());
    });
}

} // namespace tanviro
