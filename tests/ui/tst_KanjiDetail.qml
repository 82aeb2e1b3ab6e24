import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle

// The kanji detail page on its own over the real model, the loopback fake
// service (which serves the stroke-order documents), the test clock and a
// recording speech engine.
TestCase {
    id: testCase

    name: "KanjiDetail"
    when: windowShown

    readonly property string sunDocument: '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 109 109">'
        + '<g stroke="#000" stroke-width="3" stroke-linecap="round" stroke-linejoin="round">'
        + '<path fill="none" d="M 31 22 L 31 92"/><path fill="none" d="M 31 22 L 78 22 L 78 92"/>'
        + '<path fill="none" d="M 31 57 L 78 57"/><path fill="none" d="M 31 90 L 78 90"/></g>'
        + '<text x="26" y="18" font-size="8" fill="#888">1</text></svg>'

    Component {
        id: pageWindow

        Window {
            property alias page: page

            width: 560
            height: 1400
            visible: true

            KanjiDetailPage {
                id: page

                anchors.fill: parent
            }
        }
    }

    function sun(changes) {
        const record = {
            ch: "日", level: "N5", strokes: 4, on_readings: ["ニチ", "ジツ"], kun_readings: ["ひ", "か"],
            han_viet: ["NHẬT"], meanings_vi: ["mặt trời, ngày"], meanings_en: ["sun, day"],
            structure_formula: "日 (hình mặt trời)",
            radical_breakdown_json: JSON.stringify([
                { char: "日", han_viet: "NHẬT", position: "toàn bộ", ja_name: "にち", meaning_vi: "mặt trời" }]),
            related_words: [
                { expression: "日本", reading: "にほん", meaning: "Nhật Bản" },
                { expression: "毎日", reading: "まいにち", meaning: "mỗi ngày" }]
        }
        return Object.assign(record, changes || {})
    }

    function open(record) {
        const window = createTemporaryObject(pageWindow, testCase)
        verify(window !== null)
        window.page.kanji = record
        Settle.frame(window.page) // laid out before anything is clicked
        return window.page
    }

    function shown(page, name) {
        const item = findChild(page, name)
        return item !== null && item.visible
    }

    function serveDiagram(path, status) {
        fakeService.answerJson("GET", path || "/assets/kanji/%E6%97%A5.svg", sunDocument, status || 200)
    }

    function cleanup() {
        QVColor.dark = false
    }

    function test_byRecord_data() {
        const words = []
        for (let i = 0; i < 12; ++i)
            words.push({ expression: "語" + i, reading: "ご" + i, meaning: "nghĩa " + i })
        return [
            { tag: "no stroke count", record: sun({ strokes: null }),
              check: page => verify(shown(page, "kanjiLevelChip") && !shown(page, "kanjiStrokeChip")) },
            { tag: "empty reading lists", record: sun({ han_viet: [], on_readings: [], kun_readings: [],
                                                        meanings_vi: [], meanings_en: [] }),
              check: page => {
                  verify(!shown(page, "kanjiHanViet") && !shown(page, "kanjiOn") && !shown(page, "kanjiKun"))
                  verify(shown(page, "kanjiMeaning"))
                  compare(findChild(page, "kanjiMeaning").text, "")
              } },
            { tag: "every line", record: sun(),
              check: page => {
                  compare(findChild(page, "kanjiLevelChip").text, "JLPT N5")
                  compare(findChild(page, "kanjiStrokeChip").text, "4 strokes")
                  compare(findChild(page, "kanjiOn").value, "ニチ・ジツ")
                  compare(findChild(page, "kanjiKun").value, "ひ・か")
                  compare(findChild(page, "kanjiMeaning").text, "mặt trời, ngày")
                  verify(shown(page, "formulaSection") && shown(page, "breakdownSection"))
                  const piece = findChild(page, "radicalPiece0")
                  for (const [name, text] of [["radicalGlyph", "日"], ["radicalHanViet", "NHẬT"],
                                              ["radicalPosition", "toàn bộ"], ["radicalJaName", "にち"],
                                              ["radicalMeaning", "mặt trời"]]) {
                      verify(shown(piece, name), name)
                      compare(findChild(piece, name).text, text)
                  }
              } },
            { tag: "no formula", record: sun({ structure_formula: "" }),
              check: page => verify(!shown(page, "formulaSection")) },
            { tag: "a malformed breakdown", record: sun({ radical_breakdown_json: "[{" }),
              check: page => verify(!shown(page, "breakdownSection")) },
            { tag: "a piece without its character", record: sun({
                  radical_breakdown_json: JSON.stringify([{ meaning_vi: "mặt trời" }]) }),
              check: page => {
                  const piece = findChild(page, "radicalPiece0")
                  compare(findChild(piece, "radicalGlyph").text, "?")
                  verify(shown(piece, "radicalMeaning"))
                  verify(!shown(piece, "radicalHanViet") && !shown(piece, "radicalPosition")
                         && !shown(piece, "radicalJaName"))
              } },
            { tag: "twelve related words", record: sun({ related_words: words }),
              check: page => verify(shown(page, "relatedWord7") && findChild(page, "relatedWord8") === null) },
            { tag: "a kana word", record: sun({ related_words: [{ expression: "ひ", reading: "ひ", meaning: "ngày" }] }),
              check: page => verify(!shown(findChild(page, "relatedWord0"), "relatedReading")) },
            { tag: "no related words", record: sun({ related_words: [] }),
              check: page => verify(!shown(page, "relatedSection")) },
            { tag: "no diagram address", record: sun({ ch: "" }),
              check: page => verify(shown(page, "noStrokeDiagram") && !shown(page, "kanji-stroke-replay")
                                    && !shown(page, "strokeOrderDiagram")) },
            { tag: "service text stays plain", record: sun({ meanings_vi: ["<b>đậm</b>"] }),
              check: page => compare(findChild(page, "kanjiMeaning").textFormat, Text.PlainText) },
        ]
    }

    function test_byRecord(data) {
        serveDiagram()
        const page = open(data.record)
        data.check(page)
    }

    function test_aRelatedWordSpeaksItsExpression() {
        serveDiagram()
        const page = open(sun())
        study.clearSpeech()
        mouseClick(findChild(page, "relatedWord1"))
        compare(study.singles, ["毎日"])
        compare(findChild(page, "relatedWord1").Accessible.name, "Pronounce 毎日")
    }

    function test_redrawRestartsTheDiagram() {
        serveDiagram()
        const page = open(sun())
        const diagram = findChild(page, "strokeOrderDiagram").model
        tryCompare(diagram, "status", StrokeOrderModel.Ready)
        compare(diagram.strokeCount, 4)
        study.advance(1000)
        tryVerify(() => diagram.progress(0) === 1 && diagram.progress(1) > 0)
        const redraw = findChild(page, "kanji-stroke-replay")
        mouseClick(redraw)
        compare(page.replay, 1)
        for (let i = 0; i < 4; ++i)
            compare(diagram.progress(i), 0, "every stroke hides at once")
        mouseClick(redraw)
        mouseClick(redraw)
        compare(page.replay, 3)
        compare(diagram.replayToken, 3)
        verify(diagram.running)
        study.advance(1900)
        tryVerify(() => !diagram.running)
        compare(diagram.progress(3), 1)
    }

    function test_aFailedLoadSaysSoAndKeepsRedraw() {
        const page = open(sun({ ch: "月" }))
        const diagram = findChild(page, "strokeOrderDiagram").model
        tryCompare(diagram, "status", StrokeOrderModel.Failed)
        verify(shown(page, "strokeOrderFailed"))
        verify(shown(page, "kanji-stroke-replay"))
        verify(!shown(page, "noStrokeDiagram"))
    }

    function test_shareCopiesTheSummary() {
        serveDiagram()
        const page = open(sun())
        const share = findChild(page, "kanjiShare")
        compare(share.Accessible.name, "Share kanji 日")
        mouseClick(share)
        const edit = createTemporaryQmlObject("import QtQuick; TextEdit {}", testCase)
        edit.paste()
        compare(edit.text, "日 · NHẬT — mặt trời, ngày (日 (hình mặt trời))")
        compare(share.ToolTip.text, "Copied")
    }

    // The light page is taken end to end (kanji-detail.png).
    function test_darkScreenshot() {
        serveDiagram()
        QVColor.dark = true
        const page = open(sun())
        const diagram = findChild(page, "strokeOrderDiagram").model
        tryCompare(diagram, "status", StrokeOrderModel.Ready)
        study.advance(1900)
        tryVerify(() => !diagram.running)
        Settle.frame(page)
        grabImage(page).save(fakeService.artifactPath("kanji-detail-dark.png"))
    }
}
