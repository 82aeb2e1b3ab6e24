.pragma library

// The layout check's pages of the course section: the roadmap, a lesson
// workspace at each of its tabs, the lesson player and the root diagnosis.

// The course page of level N5 on lesson `lessonNo`, its workspace loaded.
function workspaceOf(d, lessonNo) {
    const page = d.select("course")
    d.until(() => !page.screen.loadingMacLessons, "the lessons")
    d.click("lessonRow-" + lessonNo)
    d.until(() => page.screen.displayedLessonNo === lessonNo, "lesson " + lessonNo)
    const workspace = d.shown("lessonWorkspace")
    d.until(() => workspace.workspace.loaded, "the workspace of lesson " + lessonNo)
    d.shown("lessonActions")
    return workspace
}

// The tab of the title, shown by its chip.
function showTab(d, workspace, title) {
    const tabs = workspace.workspace.tabs
    const index = tabs.findIndex(tab => tab.title === title)
    d.test.verify(index >= 0, "the lesson has a " + title + " tab")
    const chip = d.find("lessonTab-" + index)
    chip.forceActiveFocus(Qt.TabFocusReason)
    d.click("lessonTab-" + index)
    d.until(() => workspace.workspace.currentTab === index, "the " + title + " tab")
}

function tabPage(title, tag) {
    return {
        name: "lesson-workspace-" + tag,
        open: d => showTab(d, workspaceOf(d, 1), title)
    }
}

const pages = [
    {
        name: "roadmap",
        open: d => {
            d.select("course")
            d.click("level-N4")
            d.shown("roadmapColumn")
        },
        leave: d => {
            d.click("level-N5")
            d.until(() => d.window.navigator !== null, "")
        }
    },
    tabPage("Vocabulary", "vocabulary"),
    tabPage("Kanji", "kanji"),
    tabPage("Grammar", "grammar"),
    tabPage("Sentence patterns", "patterns"),
    tabPage("Reading", "reading"),
    tabPage("Quiz", "quiz"),
    {
        name: "lesson-player",
        open: d => {
            workspaceOf(d, 2)
            d.click("lesson-focus-2")
            const player = d.shown("lessonFocusPage")
            d.until(() => player.player.index === 0 && player.player.count > 0, "the first card")
        }
    }
]
