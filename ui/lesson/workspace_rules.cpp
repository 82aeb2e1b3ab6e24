/*
 * Turns a loaded lesson into the tabs, labels and word positions the workspace shows. The
 * functions keep no state: lessonTabs builds the list that bodyTab then picks from, and
 * vocabPosition yields the value that positionText prints.
 */
#include "lesson/workspace_rules.h"

#include "text/count_text.h"

#include <QCoreApplication>

namespace tanviro::lesson {

namespace {

// Looks the title up at each call, so a list built after a language change carries the new titles.
QString tabTitle(const char *title)
{
    return QCoreApplication::translate("LessonWorkspace", title);
}

} // namespace

std::vector<LessonTab> lessonTabs(const LessonWorkspaceDTO *lesson, qsizetype patternCount)
{
    std::vector<LessonTab> tabs;
    if (!lesson)
        return tabs;
    // Drops a tab whose count is zero; the order of the calls below is the order of the tabs.
    const auto add = [&tabs](TabKind kind, QString title, size_t count) {
        if (count > 0)
            tabs.push_back({kind, std::move(title), static_cast<qint64>(count)});
    };
    add(TabKind::vocabulary, tabTitle("Vocabulary"), lesson->vocab.size());
    add(TabKind::kanji, tabTitle("Kanji"), lesson->kanji.size());
    add(TabKind::grammar, tabTitle("Grammar"), lesson->grammar.size());
    // Clamped before the cast: -1 as size_t would be a huge count and would show the tab.
    add(TabKind::patterns, tabTitle("Sentence patterns"),
        static_cast<size_t>(std::max<qsizetype>(patternCount, 0)));
    // Added directly, because its count of 0 would make the helper drop it.
    if (lesson->reading)
        tabs.push_back({TabKind::reading, tabTitle("Reading"), 0});
    add(TabKind::quiz, QStringLiteral("Quiz"), lesson->quiz.size());
    return tabs;
}

std::optional<TabKind> bodyTab(const std::vector<LessonTab> &tabs, int selected)
{
    if (tabs.empty())
        return std::nullopt;
    // The sign is tested before the cast, which would turn -1 into a large index.
    if (selected >= 0 && static_cast<size_t>(selected) < tabs.size())
        return tabs[static_cast<size_t>(selected)].kind;
    return tabs.front().kind;
}

QString tabAccessibleLabel(const LessonTab &tab)
{
    if (tab.count < 1)
        return tab.title;
    // Both values go in with one arg call, so a percent sign in the title is not taken for a
    // placeholder.
    return QCoreApplication::translate("LessonWorkspace", "%1, %2")
        .arg(tab.title, countText(tab.count, QCoreApplication::translate("LessonWorkspace", "%1 item"),
                                  QCoreApplication::translate("LessonWorkspace", "%1 items")));
}

VocabPosition vocabPosition(const std::vector<LessonVocabItemDTO> *words, const QString &wordId)
{
    if (!words)
        return {};
    const auto found = std::find_if(words->cbegin(), words->cend(),
                                    [&wordId](const LessonVocabItemDTO &word) { return word.id == wordId; });
    // An unknown id gives the same index as the first word; VocabRowsModel::rowOf tells the two
    // apart with -1.
    return {found == words->cend() ? 0 : static_cast<int>(found - words->cbegin()),
            static_cast<int>(words->size())};
}

std::optional<int> jumpTarget(int total, int from, int step)
{
    // With three words, 2 + 1 gives 3, which is refused. A total of 0 refuses every target.
    const int target = from + step;
    if (target < 0 || target >= total)
        return std::nullopt;
    return target;
}

QString positionText(const VocabPosition &position)
{
    return QStringLiteral("%1/%2").arg(position.index + 1).arg(position.total);
}

} // namespace tanviro::lesson
