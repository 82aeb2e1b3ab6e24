import QtQuick
import QtQuick.Controls
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle
import "contrast.js" as Contrast
import "layout/study_pages.js" as StudyPages
import "layout/review_pages.js" as ReviewPages
import "layout/course_pages.js" as CoursePages
import "layout/exam_pages.js" as ExamPages
import "layout/progress_pages.js" as ProgressPages
import "layout/dictionary_pages.js" as DictionaryPages
import "layout/practice_pages.js" as PracticePages
import "layout/games_pages.js" as GamesPages
import "layout/settings_pages.js" as SettingsPages

// The layout check over every screen. One signed-in main window, over the
// sample content of the local stand-in and a vault with two months of
// reviews, shows each page in turn; in the smallest and the default window,
// in the light and the dark scheme, and in the smallest with the sidebar
// dragged to its widest (light only), every visible text and control has a
// size and lies in the window or in a view that scrolls to it, nothing spills
// out of its card, no two texts overlap, the columns keep their widths and
// every text reads against what is drawn behind it (the probe's rules,
// layout/probe.h), and nothing it shows is cut, nor a word broken at the end
// of a line (layout/whole.h, with the rules in wholeRules below). A failure
// names the page, the size, the scheme, the item and the figure.
// Screenshots: build/artifacts/layout/<page>-<size>-<scheme>.png.
TestCase {
    id: testCase

    name: "Layout"
    when: windowShown

    // The window's content at its smallest and at its default size.
    readonly property var sizes: [
        { tag: "1020x600", width: 1020, height: 600 },
        { tag: "1180x680", width: 1180, height: 680 }
    ]
    readonly property var schemes: ["light", "dark"]
    // The smallest window with the sidebar dragged to its widest: the detail
    // column is 750 px wide. In one scheme: a scheme changes colours only,
    // never a size or a place, so the other finds nothing this one does not.
    readonly property var wideSidebar: ({ tag: "1020x600-sidebar270", width: 1020, height: 600, sidebar: 270,
                                          schemes: ["light"] })
    // Pages whose mends have not landed yet: their findings are printed, not
    // failed. Each leaves the list as its screen is mended.
    readonly property var pendingPages: []
    // Columns that keep the width their screen gives them, by object name
    // (the writer's side column through the card that fills it).
    readonly property var columns: ({
        masterListSlot: 310, statsPanelSlot: 330, rapidDeckColumn: 300, examSidebarSlot: 300, lessonColumn: 300,
        readerList: 300, listeningList: 300, pronunciationList: 300, writerList: 245, "writer-info": 260,
        worksheetList: 280, gamesSidebar: 280, statsSidebar: 235
    })
    // Views that scroll sideways by design, where a card may lie past the
    // edge until it is scrolled to.
    readonly property var strips: [
        { name: "readerGenres", why: "the reading list's genre chips scroll sideways, without scroll bar" },
        { name: "pron-categories", why: "the pronunciation studio's category chips scroll sideways" },
        { name: "lessonTabs", why: "a lesson's tabs scroll sideways, with a scroll bar and the wheel" }
    ]
    // Texts that their screen cuts to their line with an ellipsis, by object
    // name (the text's or a named ancestor's): each holds no figure, and its
    // whole text is shown elsewhere. A text that holds a figure is never cut.
    readonly property var elisions: [
        { name: "rapidDeckSubtitle", why: "a rapid review deck card's subtitle has at most one line" }
    ]
    // Rows of tiles, by object name, with the object-name prefix of their
    // names: the names of one row are drawn at one size.
    readonly property var tileRows: ({ ratingBar: "ratingLabel", "passive-rating": "ratingLabel" })
    // Pictures drawn whole within their frame, never cropped to fill it.
    readonly property var fitPictures: ["rapidImage"]
    // Texts whose colours and opacity their screen gives, below 4.5:1 by
    // design: printed, not failed.
    readonly property var fixedColours: [
        {
            why: "the light scheme's accent, matcha and ochre texts",
            matches: f => !QVColor.dark
                          && [QVColor.accent, QVColor.matcha, QVColor.ochre].some(c => Contrast.near(f.textColour, c))
        },
        {
            why: "white or accentInk labels on an accent, matcha, sakura or navy fill (selected chips, prominent "
                 + "buttons, badges, the seal, the answer sheet)",
            matches: f => [QVColor.white, QVColor.accentInk].some(c => Contrast.near(f.textColour, c))
                          && [QVColor.accent, QVColor.matcha, QVColor.sakura, QVColor.navy]
                              .some(c => Contrast.near(f.background, c))
        },
        {
            why: "a badge, choice or mark button drawn in one colour on a tint of that colour",
            matches: f => f.tints.length > 0 && Contrast.near(Qt.rgba(f.textColour.r, f.textColour.g,
                                                                      f.textColour.b, 1), opaque(f.tints[0]))
        },
        {
            why: "the conjugation group capsule: washi on navy in both schemes",
            matches: f => QVColor.dark && Contrast.near(f.textColour, QVColor.washi)
                          && Contrast.near(f.background, QVColor.navy)
        },
        {
            why: "the sidebar's headings and footer percentage at 75 %, its level chips on ink at 5 %",
            matches: f => f.ancestors.includes("rootView") && !f.ancestors.includes("detailStack")
                          && (Math.abs(f.opacity - 0.75) < 0.02 || f.within.startsWith("level-"))
        },
        {
            why: "a selected row's subtitle: inkSubtle on the accent at 8 to 12 %",
            matches: f => Contrast.near(f.textColour, QVColor.inkSubtle) && f.tints.length > 0
                          && Contrast.near(opaque(f.tints[0]), QVColor.accent)
        },
        {
            why: "the card's Hear word: inkSubtle on ink at 4 %",
            matches: f => f.within.startsWith("card-tts-word")
        },
        {
            why: "the lesson tab strip's count badges in the chip's own text colour",
            matches: f => f.within.startsWith("tabBadge")
        },
        {
            why: "faint hints the screens give: the master list's counts (85 %) and intervals (90 %), the study key "
                 + "hint (70 %), the corpus line of a Sino-Vietnamese rule (70 %), the rating tiles' second lines",
            matches: f => (f.name === "count" && f.within.startsWith("studyChip"))
                          || f.name === "intervalText" || f.name === "keyHint" || f.name === "corpusLine"
                          || f.name.startsWith("ratingDetail")
        },
        {
            why: "the roadmap's 路 behind its heading, the accent at 10 %",
            matches: f => f.name === "roadmapGlyph"
        },
        {
            why: "the worksheet's tracing kanji, drawn faint to be written over",
            matches: f => f.ancestors.includes("worksheetPreview") && f.name.startsWith("traceGlyph")
        },
        { why: "placeholders", matches: f => f.placeholder },
        { why: "disabled controls", matches: f => f.disabled }
    ]

    property ApplicationWindow window: null
    property var printedFixed: []

    Component {
        id: mainComponent

        Main {}
    }

    // A window of one text, for the word rule on its own.
    Component {
        id: wordWindow

        Window {
            readonly property alias sample: sample

            width: 320
            height: 200
            visible: true
            color: "white"

            Text {
                id: sample

                objectName: "sample"
            }
        }
    }

    // What the pages' steps use: the window, its items by object name, clicks
    // once an item holds still, and waits.
    function driver() {
        const find = name => layoutProbe.find(window, name)
        const shown = (name, timeout) => {
            tryVerify(() => { const it = find(name); return it !== null && it.visible }, timeout ?? 10000,
                      name + " shown")
            return find(name)
        }
        return {
            test: testCase,
            window: window,
            study: study,
            passiveCards: passiveCards,
            passivePanel: passivePanel,
            fakeService: fakeService,
            recognition: recognition,
            find: find,
            findIn: (root, name) => layoutProbe.find(root, name),
            // Gives the named item the focus as Tab would: a form scrolls it into view.
            reveal: name => {
                const it = shown(name)
                it.forceActiveFocus(Qt.TabFocusReason)
                return it
            },
            shown: shown,
            gone: name => tryVerify(() => { const it = find(name); return it === null || !it.visible }, 10000,
                                    name + " gone"),
            // Clicks the named item once it holds still, scrolled into view
            // first when it lies outside the window.
            click: name => {
                const it = shown(name)
                if (!inWindow(it))
                    bringIntoView(it)
                Settle.click(testCase, it)
            },
            until: (done, what, timeout) => tryVerify(done, timeout ?? 10000, what),
            key: (key, modifiers) => keyClick(key, modifiers ?? Qt.NoModifier),
            // Types the text into the item with the focus, a key at a time.
            type: text => {
                for (const character of text)
                    keyClick(character)
            },
            // A fresh page of the section, even when it is the one shown.
            select: section => {
                if (window.navigator.selection === section) {
                    window.navigator.select(section === "more" ? "study" : "more")
                    tryVerify(() => !find("detailStack").busy)
                }
                window.navigator.select(section)
                const stack = find("detailStack")
                tryVerify(() => !stack.busy && stack.currentItem !== null
                          && stack.currentItem.objectName === "page-" + section, 10000, "the " + section + " page")
                return stack.currentItem
            }
        }
    }

    function opaque(c) {
        return Qt.rgba(c.r, c.g, c.b, 1)
    }

    function inWindow(item) {
        const middle = item.mapToItem(null, item.width / 2, item.height / 2)
        return middle.x >= 0 && middle.y >= 0 && middle.x <= window.width && middle.y <= window.height
    }

    // Scrolls the views around the item until it shows, as the learner would.
    function bringIntoView(item) {
        for (let view = item.parent; view && !inWindow(item); view = view.parent) {
            if (view.contentY === undefined || view.contentItem === undefined)
                continue
            const at = item.mapToItem(view.contentItem, 0, 0)
            const bottom = view.originY + view.contentHeight - view.height
            view.contentY = Math.max(view.originY, Math.min(at.y - 24, bottom))
            Settle.frame(item)
        }
    }

    function initTestCase() {
        verify(fakeService.serveSampleContent(), "the sample content is served")
        QVMotion.reduceMotion = true
        testModel.selectedLevel = "N5"
        testModel.themePref = "light"
        window = mainComponent.createObject(testCase)
        verify(window !== null)
        window.requestActivate()
        tryVerify(() => window.active)
        if (!AppModel.isLoggedIn) {
            const form = findChild(window.contentItem, "authPage").form
            form.isRegister = true
            form.name = "Lan"
            form.email = "lan@example.com"
            form.password = "Study-2026"
            form.submit()
            tryVerify(() => AppModel.isLoggedIn, 10000, "signed up: " + form.errorText)
            // The new address waits for its code: later.
            tryVerify(() => AppModel.pendingVerificationEmail !== "", 10000, "the verification asked for")
        }
        AppModel.pendingVerificationEmail = ""
        tryVerify(() => AppModel.deckCount > 0, 10000, "the N5 deck")
        verify(study.reviewDeckHistory(60) > 200, "two months of reviews in the vault")
    }

    function cleanupTestCase() {
        if (window)
            window.destroy()
        testModel.themePref = "system"
        QVMotion.reduceMotion = false
    }

    function resize(size) {
        window.width = size.width
        window.height = size.height + window.menuBar.implicitHeight
        setSidebarWidth(size.sidebar ?? 235)
    }

    // Sets the sidebar's width, as the learner's drag of its edge does (a
    // sheet a page opened may cover the edge).
    function setSidebarWidth(width) {
        const sidebar = layoutProbe.find(window, "sidebarColumn")
        sidebar.SplitView.preferredWidth = width
        tryCompare(sidebar, "width", width)
    }

    // Frames until the window draws its items where, as opaque and in the
    // colours it drew them a moment before: fades and moves have ended.
    function settle(target) {
        let last = ""
        for (let i = 0; i < 40; ++i) {
            wait(40)
            Settle.frame(target.contentItem)
            const now = layoutProbe.signature(target)
            if (now === last)
                return
            last = now
        }
        console.warn("the window did not settle")
    }

    // The rules that keep the page whole (layout/whole.h), the same at
    // every size and scheme, with the sidebar at its widest too, and in a
    // window of its own:
    // - no card past the edge of a view that scrolls sideways but a strip's;
    // - no text elided but those listed, and none that holds a figure;
    // - no word of Latin letters or digits broken at the end of a line or
    //   running past its text's width;
    // - the names of a row of tiles at one size;
    // - no crop fill on a picture to be seen whole;
    // - what the page names whole in view as it opened;
    // - what the page names whole in view as it opened, or its view's scroll
    //   bar drawn.
    function wholeRules(page) {
        return {
            sideways: true,
            strips: strips.map(s => s.name),
            textsWhole: true,
            figuresWhole: true,
            elisions: elisions.map(e => e.name),
            words: true,
            tileRows: tileRows,
            fitPictures: fitPictures,
            inView: page.inView ?? [],
            inViewOrScrollBar: page.inViewOrScrollBar ?? []
        }
    }

    // The findings of one page at each size and scheme, as failure lines; the
    // fixed colours are printed. A page opened at each size is opened after
    // the window takes it.
    function measure(page, d, target, sizeList) {
        const name = page.name
        const failures = []
        for (const size of sizeList) {
            if (size.width !== undefined)
                resize(size)
            if (page.eachSize === true)
                page.open(d)
            for (const scheme of size.schemes ?? schemes) {
                testModel.themePref = scheme
                settle(target)
                layoutProbe.save(target, fakeService.artifactPath("layout/" + name + "-" + size.tag + "-" + scheme
                                                                  + ".png"))
                const findings = layoutProbe.inspect(target, columns)
                    .concat(layoutProbe.inspectWhole(target, wholeRules(page)))
                for (const f of findings) {
                    const line = name + " " + size.tag + " " + scheme + ": " + f.rule + ": " + f.name
                        + (f.within ? " (in " + f.within + ")" : "") + ": " + f.figure
                    const fixed = f.rule === "contrast" ? fixedColours.find(c => c.matches(f)) : undefined
                    if (!fixed) {
                        failures.push(line)
                        continue
                    }
                    // Each fixed pair is printed once in the run.
                    const pair = fixed.why + f.name + f.within + f.figure
                    if (!printedFixed.includes(pair)) {
                        printedFixed.push(pair)
                        console.log("fixed colour, " + fixed.why + ": " + line)
                    }
                }
            }
        }
        testModel.themePref = "light"
        resize(sizes[1])
        return failures
    }

    // The word rule on its own: a line that ends inside a word, or a word
    // wider than its text, is found; words wrapped between them, Japanese
    // broken between its characters and an address broken anywhere are not.
    function test_words_data() {
        return [
            { tag: "a word broken by Wrap", text: "12-WEEK CONSISTENCY", wrap: Text.Wrap, width: 60, broken: true },
            { tag: "a word past its width", text: "12-WEEK CONSISTENCY", wrap: Text.WordWrap, width: 60, broken: true },
            { tag: "a Vietnamese word", text: "nghiêng", wrap: Text.WrapAnywhere, width: 30, broken: true },
            { tag: "a figure", text: "1234567890 cards", wrap: Text.WrapAnywhere, width: 30, broken: true },
            { tag: "a styled word", text: "<b>CONSISTENCY</b> of reviews", format: Text.StyledText, wrap: Text.Wrap,
              width: 50, broken: true },
            { tag: "one line wider than its text", text: "Automatic", wrap: Text.NoWrap, width: 20, broken: true },
            { tag: "words wrapped between them", text: "Tôi là học sinh ở Hà Nội", wrap: Text.Wrap, width: 60,
              broken: false },
            { tag: "Japanese", text: "毎日ご飯を食べます。", wrap: Text.Wrap, width: 50, broken: false },
            { tag: "an e-mail address", text: "lan.nguyen@example.com", wrap: Text.Wrap, width: 50, broken: false },
            { tag: "a file path", text: "/home/lan/.local/share/Tanviro/vault.db", wrap: Text.Wrap, width: 60,
              broken: false }
        ]
    }

    function test_words(data) {
        const probe = createTemporaryObject(wordWindow, testCase)
        probe.sample.textFormat = data.format ?? Text.PlainText
        probe.sample.wrapMode = data.wrap
        probe.sample.width = data.width
        probe.sample.text = data.text
        waitForRendering(probe.sample)
        const found = layoutProbe.inspectWhole(probe, { words: true }).filter(f => f.rule === "words")
        compare(found.length, data.broken ? 1 : 0, found.length > 0 ? found[0].figure : data.text + " whole")
    }

    function test_page_data() {
        return [].concat(StudyPages.pages, ReviewPages.pages, CoursePages.pages, ExamPages.pages,
                         ProgressPages.pages, DictionaryPages.pages, PracticePages.pages, GamesPages.pages,
                         SettingsPages.pages)
            .map(page => ({ tag: page.name, page: page }))
    }

    function test_page(data) {
        const page = data.page
        const d = driver()
        page.open(d)
        tryVerify(() => !d.find("detailStack").busy, 10000, "the page in place")
        // The pointer rests on the sidebar's footer: nothing measured is hovered.
        mouseMove(window.contentItem, 40, window.contentItem.height - 20)
        const own = page.window !== undefined
        const failures = measure(page, d, own ? page.window(d) : window,
                                 own ? [{ tag: "own" }] : [sizes[0], wideSidebar, sizes[1]])
        if (page.leave !== undefined)
            page.leave(d)
        if (pendingPages.includes(page.name)) {
            if (failures.length === 0)
                console.warn(page.name + " passes now: take it off the pending pages")
            else
            {
                for (const line of failures)
                    console.warn("pending: " + line)
                skip(page.name + " is pending its mend: " + failures.length + " findings, each printed above")
            }
            return
        }
        for (const line of failures)
            console.warn(line)
        verify(failures.length === 0, failures.length + " findings (each printed above), the first: " + failures[0])
    }
}
