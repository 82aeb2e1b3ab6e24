import QtQuick
import QtQuick.Controls
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle

// The course section in the whole window, over the real model and the
// loopback fake service: the lesson column (loading, rows, search, book
// chips), the detail pane (banner, ring, roadmap), the level cards and the
// lesson list with its workspace.
TestCase {
    id: testCase

    name: "Course"
    when: windowShown

    readonly property string userJson: JSON.stringify({
        id: 7, email: "an@example.com", name: "An", provider: "local", target_level: "N5",
        session_token: "tok-1", email_verified: true
    })

    Component {
        id: mainComponent

        Main {}
    }

    function openWindow() {
        wait(0)
        const window = createTemporaryObject(mainComponent, testCase)
        verify(window !== null)
        window.requestActivate()
        tryVerify(() => window.active)
        return window
    }

    function initTestCase() {
        QVMotion.reduceMotion = true
        if (AppModel.isLoggedIn)
            return
        fakeService.answerJson("POST", "/api/v1/auth/login", userJson)
        const window = openWindow()
        const form = findChild(window.contentItem, "authPage").form
        form.email = "an@example.com"
        form.password = "secret"
        form.submit()
        tryVerify(() => AppModel.isLoggedIn)
        window.destroy()
    }

    function book(id, level, title, lessons) {
        return { id: id, level: level, title: title, description_vi: "", total_lessons: lessons ?? 25,
                 vocab_count: 800, kanji_count: 300, grammar_count: 90 }
    }

    function lessons(numbers, prefix) {
        return JSON.stringify(numbers.map(n => ({
            lesson_no: n, title: prefix === undefined ? "Bài " + n : prefix, description_vi: "",
            vocab_count: 4, kanji_count: 2, grammar_count: 1, is_review_block: n % 5 === 0
        })))
    }

    function serve(books, byCourse) {
        fakeService.answerJson("GET", "/api/v1/courses", JSON.stringify(books))
        for (const id in byCourse)
            fakeService.answerJson("GET", "/api/v1/courses/" + id + "/lessons", byCourse[id])
    }

    // A window on the course section at level N5 with its default book.
    function courseWindow() {
        AppModel.selectedLevel = "N5"
        const window = openWindow()
        window.navigator.select("course")
        const page = item(window.contentItem, "page-course")
        page.screen.chooseBook("jlpt-n5", "N5")
        settled(window)
        return { window: window, page: page, screen: page.screen }
    }

    function item(parent, name) {
        tryVerify(() => findChild(parent, name) !== null, 3000, "found " + name)
        return findChild(parent, name)
    }

    function shown(parent, name) {
        const found = item(parent, name)
        tryVerify(() => found.visible, 3000, name + " shown")
        return found
    }

    function settled(window) {
        const stack = item(window.contentItem, "detailStack")
        tryVerify(() => !stack.busy)
        Settle.frame(stack)
    }

    function test_theColumnLoadsListsAndSearchesTheLessons() {
        serve([book("jlpt-n5", "N5", "JLPT N5")], {})
        fakeService.hold("GET", "/api/v1/courses/jlpt-n5/lessons", lessons([1, 2, 3, 13, 30]))
        const s = courseWindow()
        verify(shown(s.window.contentItem, "lessonsLoading").running)
        verify(shown(s.window.contentItem, "paneLoading").visible)
        tryVerify(() => fakeService.heldCount() > 0)
        verify(fakeService.releaseNext())
        tryCompare(s.screen, "loadingMacLessons", false)
        const column = item(s.window.contentItem, "lessonColumn")
        compare(item(column, "curriculumTitle").text, "N5 curriculum")
        compare(item(column, "lessonCount").text, "5 lessons")
        compare(item(column, "columnFooter").text, "Standard JLPT N5 course")
        verify(!item(column, "columnBookChips").visible, "one book: no chips")
        verify(item(column, "lessonRow-1").selected)

        mouseClick(item(column, "lessonRow-3"))
        compare(s.screen.selectedLessonNo, 3)
        verify(item(column, "lessonRow-2").done)
        verify(!item(column, "lessonRow-13").done)

        const clear = item(column, "lessonSearchClear")
        verify(!clear.visible)
        mouseClick(item(column, "lessonSearchField"))
        for (const c of "lesson 3")
            keyClick(c)
        compare(s.screen.lessons.count, 2) // 3 and 30, not 13
        verify(clear.visible)
        compare(item(column, "lessonCount").text, "5 lessons")
        s.screen.lessonSearch = "nothing"
        verify(shown(column, "lessonNotFound").visible)
        compare(s.screen.displayedLessonNo, 3, "the search leaves the pane alone")
        mouseClick(clear)
        compare(s.screen.lessonSearch, "")
        compare(s.screen.lessons.count, 5)
        verify(!clear.visible)
    }

    function test_aChipFillsAtOnceThenTheLessonsReload() {
        serve([book("jlpt-n5", "N5", "JLPT N5"), book("kp-n5", "N5", "Kanji Path (Part 2)", 12)],
              { "jlpt-n5": lessons([1, 2]) })
        fakeService.hold("GET", "/api/v1/courses/kp-n5/lessons", lessons([1], "Kanji 1"))
        const s = courseWindow()
        tryCompare(s.screen, "loadingMacLessons", false)
        const chips = shown(s.window.contentItem, "columnBookChips")
        tryCompare(chips, "count", 2)
        const comprehensive = item(chips, "bookChip-0")
        const kanjiPath = item(chips, "bookChip-1")
        compare(comprehensive.text, "Comprehensive")
        compare(kanjiPath.text, "Kanji Path")
        compare(comprehensive.Accessible.description, "Selected book")
        compare(kanjiPath.Accessible.description, "Switch to this book")

        mouseClick(kanjiPath)
        verify(kanjiPath.selected, "filled at once")
        verify(!comprehensive.selected)
        compare(kanjiPath.Accessible.description, "Selected book")
        verify(s.screen.loadingMacLessons)
        tryVerify(() => fakeService.heldCount() > 0)
        verify(fakeService.releaseNext())
        tryCompare(s.screen, "loadingMacLessons", false)
        compare(s.screen.bannerTitle, "Kanji 1")
        compare(s.screen.workspaceIdentity, "N5-kp-n5-1")
        s.screen.chooseBook("jlpt-n5", "N5")
    }

    function test_theBannerAndRingOfTheDisplayedLesson() {
        serve([book("jlpt-n5", "N5", "JLPT N5")], { "jlpt-n5": lessons([1, 2, 3, 4, 5]) })
        const s = courseWindow()
        tryCompare(s.screen, "loadingMacLessons", false)
        const pane = item(s.window.contentItem, "lessonDetailPane")
        verify(shown(pane, "paneLesson").visible)
        mouseClick(item(s.window.contentItem, "lessonRow-5"))
        compare(item(pane, "bannerCapsule").text, "N5 · Lesson 5/5")
        compare(item(pane, "bannerTitle").text, "Bài 5")
        compare(item(pane, "bannerGoal").text, "Lesson goal: 4 words · 2 kanji · 1 grammar structure.")
        compare(item(pane, "ringPercent").text, "100%")
        compare(item(pane, "ringCaption").text, "5/5 lessons")
        compare(item(pane, "progressRing").fraction, 1)
        compare(item(pane, "workspaceTitle").text, "Lesson 5 · N5")
        mouseClick(item(s.window.contentItem, "lessonRow-1"))
        compare(item(pane, "ringPercent").text, "20%")
        compare(item(pane, "progressRing").fraction, 0.2)
        compare(item(pane, "workspaceTitle").text, "Lesson 1 · N5")
    }

    function test_levelCardsOpenTheLessonListAndBackReturns() {
        serve([book("jlpt-n5", "N5", "JLPT N5"), book("jlpt-n4", "N4", "JLPT N4", 30)],
              { "jlpt-n5": lessons([1, 2]), "jlpt-n4": "[]" })
        const s = courseWindow()
        AppModel.selectedLevel = "N4"
        tryCompare(s.screen, "loadingMacLessons", false)
        const roadmap = shown(s.window.contentItem, "roadmapColumn")
        const n5 = item(roadmap, "levelCard-N5")
        const n4 = item(roadmap, "levelCard-N4")
        const n3 = item(roadmap, "levelCard-N3")
        verify(findChild(n5, "stateLabel").visible)
        compare(findChild(n5, "statLine").text, "25 lessons · 800 words · 300 kanji · 90 grammar")
        verify(findChild(n4, "learningCapsule").visible)
        compare(findChild(n4, "statLine").text, "30 lessons · 800 words · 300 kanji · 90 grammar")
        verify(!findChild(n3, "chevron").visible)
        compare(n3.opacity, 0.55)
        verify(!n3.enabled)
        compare(item(roadmap, "trailCircle1").color, QVColor.accent)
        verify(item(roadmap, "trailCircle2").color !== QVColor.accent)

        mouseClick(n3)
        settled(s.window)
        verify(findChild(s.window.contentItem, "lessonListPage") === null, "upcoming is inert")

        n5.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        const list = item(s.window.contentItem, "lessonListPage")
        settled(s.window)
        compare(item(list, "lessonListTitle").text, "JLPT N5")
        tryCompare(list.list, "loading", false)
        verify(item(list, "lessonListRow-2").visible)
        mouseClick(item(list, "backButton"))
        settled(s.window)
        tryVerify(() => findChild(s.window.contentItem, "lessonListPage") === null)
        verify(item(s.window.contentItem, "page-course").visible)
    }

    function test_theLessonListShowsPlaceholdersAndARowOpensItsLesson() {
        serve([book("jlpt-n5", "N5", "JLPT N5")], { "jlpt-n5": "[]" })
        const s = courseWindow()
        tryCompare(s.screen, "loadingMacLessons", false)
        s.page.openLevel("N5")
        const list = item(s.window.contentItem, "lessonListPage")
        settled(s.window)
        tryCompare(list.list, "loading", false)
        compare(list.list.lessons.count, 25)
        verify(!item(list, "lessonListBookChips").visible)
        const row = item(list, "lessonListRow-10")
        compare(item(row, "lessonTitle").text, "Lesson 10")
        compare(item(row, "lessonNumberBadge").color, QVColor.accent)
        mouseClick(item(list, "lessonListRow-3"))
        settled(s.window)
        const stack = item(s.window.contentItem, "detailStack")
        compare(stack.currentItem.objectName, "lessonWorkspace")
        compare(stack.currentItem.level, "N5")
        compare(stack.currentItem.lessonNo, 3)
        keyClick(Qt.Key_Escape)
        settled(s.window)
        compare(stack.currentItem.objectName, "lessonListPage")
    }

    // Under a lesson's workspace pushed over it, the lesson list of a level
    // with two books keeps its book chips' room: the list neither grows nor
    // moves there.
    function test_underAPushedScreenTheListKeepsItsChipsRoom() {
        serve([book("jlpt-n5", "N5", "JLPT N5"), book("kp-n5", "N5", "Kanji Path (Part 2)", 12)],
              { "jlpt-n5": lessons([1, 2, 3]) })
        const s = courseWindow()
        tryCompare(s.screen, "loadingMacLessons", false)
        s.page.openLevel("N5")
        const list = item(s.window.contentItem, "lessonListPage")
        settled(s.window)
        tryCompare(list.list, "loading", false)
        const chips = shown(list, "lessonListBookChips")
        const view = item(list, "lessonListView")
        const room = () => JSON.stringify({ chips: chips.height, top: view.y, height: view.height })
        const shownRoom = room()
        mouseClick(item(list, "lessonListRow-2"))
        settled(s.window)
        verify(!view.visible, "covered")
        compare(room(), shownRoom)
    }

    // The lesson pane and the lesson list in both themes, the roadmap in
    // dark (its light view is taken end to end: course-roadmap.png).
    function test_screenshots() {
        serve([book("jlpt-n5", "N5", "JLPT N5"), book("kp-n5", "N5", "Kanji Path (Part 2)", 12),
               book("jlpt-n4", "N4", "JLPT N4", 30)],
              { "jlpt-n5": lessons([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]), "jlpt-n4": "[]" })
        const s = courseWindow()
        tryCompare(s.screen, "loadingMacLessons", false)
        mouseClick(item(s.window.contentItem, "lessonRow-4"))
        const shoot = (theme, name) => {
            AppModel.themePref = theme
            tryCompare(QVColor, "dark", theme === "dark")
            Settle.frame(s.window.contentItem)
            grabImage(s.window.contentItem).save(fakeService.artifactPath(name + "-" + theme + ".png"))
        }
        shoot("light", "course-lesson")
        shoot("dark", "course-lesson")
        s.page.openLevel("N5")
        const list = item(s.window.contentItem, "lessonListPage")
        settled(s.window)
        tryCompare(list.list, "loading", false)
        shoot("dark", "course-lesson-list")
        shoot("light", "course-lesson-list")
        list.back()
        settled(s.window)
        AppModel.selectedLevel = "N4"
        tryCompare(s.screen, "loadingMacLessons", false)
        const roadmap = shown(s.window.contentItem, "roadmapColumn")
        for (const level of ["N5", "N4", "N3", "N2", "N1"]) // each card's entrance has ended
            tryCompare(item(roadmap, "levelCard-" + level).parent, "opacity", 1)
        shoot("dark", "course-roadmap")
        AppModel.themePref = "light"
        tryCompare(QVColor, "dark", false)
    }
}
