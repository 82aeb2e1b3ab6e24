/*
 * Supplies the reading list with its requests and turns passage records into the maps that QML
 * reads. Choosing a genre stores it and starts a load of the base list, which calls back the fetch
 * function given to its constructor; that function adds the stored genre to the request and passes
 * the records through itemOf(). Genre keys and labels come from the shared practice rules.
 */
#include "practice/reading_list_model.h"

#include "api/tanviro_api.h"
#include "practice/practice_rules.h"
#include "state/app_model.h"

namespace tanviro {

namespace practice {
namespace {

QVariantMap questionItem(const ComprehensionQuestionDTO &question)
{
    return {{QStringLiteral("qNo"), question.qNo},
            {QStringLiteral("questionJa"), question.questionJa},
            {QStringLiteral("questionVi"), question.questionVi.value_or(QString())},
            {QStringLiteral("options"), question.options},
            {QStringLiteral("answerIndex"), question.answerIndex},
            {QStringLiteral("explanationVi"), question.explanationVi.value_or(QString())}};
}

} // namespace
} // namespace practice

// The function reads m_genre when a request is made, not when the list is built, so the second
// request without a level filters by genre as well. It must not run during the base constructor,
// because m_genre does not exist until that has finished. The false leaves an empty answer for the
// level unlisted while the fallback runs.
ReadingListModel::ReadingListModel(QObject *parent)
    : PracticeListModel(
          [this](TanviroAPI &api, std::optional<QString> level) {
              std::optional<QString> genre;
              // An empty genre is sent as no value at all, so the request carries no genre filter.
              if (!m_genre.isEmpty())
                  genre = m_genre;
              return practice::itemsOf(
                  api.readingPassages(std::move(level), std::move(genre), practice::listLimit, true),
                  &itemOf);
          },
          false, parent)
{}

QStringList ReadingListModel::genreKeys()
{
    return practice::genreKeys();
}

QString ReadingListModel::genreLabel(const QString &genre)
{
    return practice::genreLabel(genre);
}

// The genre is stored before the signal and the load, so both see the new one. Loading again for
// the same genre lets a click on its chip serve as a retry.
void ReadingListModel::chooseGenre(const QString &genre)
{
    if (m_genre != genre) {
        m_genre = genre;
        Q_EMIT genreChanged();
    }
    load();
}

QVariantMap ReadingListModel::itemOf(const ReadingPassageDTO &passage)
{
    QVariantList questions;
    for (const ComprehensionQuestionDTO &question : passage.questions)
        questions.append(practice::questionItem(question));
    QVariantMap item{{QStringLiteral("id"), passage.id},
                     {QStringLiteral("level"), passage.level},
                     {QStringLiteral("genre"), passage.genre},
                     {QStringLiteral("genreLabel"), practice::genreLabel(passage.genre)},
                     {QStringLiteral("topic"), passage.topic},
                     {QStringLiteral("passageJa"), passage.passageJa},
                     {QStringLiteral("questionCount"), int(passage.questions.size())},
                     {QStringLiteral("questions"), questions}};
    // The key is left out when there is no translation, unlike the questions' optional texts,
    // which become empty strings.
    if (passage.passageVi)
        item.insert(QStringLiteral("passageVi"), *passage.passageVi);
    return item;
}

} // namespace tanviro
