#pragma once

namespace tanviro {

class ExamHistory;
class ExamStore;
class WrongAnswerBook;

// What happens when an exam is submitted: the result goes into the history
// and the exam's questions and answers into the wrong-answer book. Runs
// inside the store's onFinish, so each submission counts once, however often
// the learner steps into review and back. Replaces the store's onFinish.
// `history` must outlive the store; the book may go before it.
void connectExamFinish(ExamStore &store, ExamHistory &history, WrongAnswerBook &book);

} // namespace tanviro
