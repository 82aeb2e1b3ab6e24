.pragma library
.import "dictionary_pages.js" as DictionaryPages

// The layout check's pages of the practice screens: the saved notebook,
// reading (with the word look-up), listening, kaiwa, pronunciation with a
// scored take, on its longest item, on a word of twenty kana in its entry
// and on a word the dictionary's card sent, kanji writing half written and
// done, and the worksheet.

// A practice page whose list (the page's property `list`) has loaded.
function listPage(d, section, list) {
    const page = d.select(section)
    d.until(() => !page[list].loading && page[list].count > 0, "the " + section + " list")
    return page
}

// The stroke file of `ch` as the service has it: its medians, in the box of
// 1024 with y up.
function medians(d, ch) {
    const request = new XMLHttpRequest()
    request.open("GET", d.fakeService.address("/npm/hanzi-writer-data-jp@0/" + ch + ".json"))
    request.send()
    d.until(() => request.readyState === XMLHttpRequest.DONE, "the strokes of " + ch)
    const medians = JSON.parse(request.responseText).medians
    d.test.verify(medians !== undefined, "the strokes of " + ch + ": " + request.status + " " + request.responseText)
    return medians
}

// Writes the first `count` strokes of the current kanji along its medians.
function write(d, page, count) {
    const canvas = d.shown("writer-canvas")
    d.until(() => canvas.side > 0, "the canvas laid out")
    const strokes = medians(d, page.writer.currentCh)
    const scale = canvas.side / 1024
    for (let s = 0; s < count; ++s) {
        const points = strokes[s].map(p => Qt.point(canvas.squareOrigin.x + p[0] * scale,
                                                    canvas.squareOrigin.y + (900 - p[1]) * scale))
        const before = page.writer.strokeIndex + page.writer.errors
        d.test.mousePress(canvas, points[0].x, points[0].y)
        for (let i = 1; i < points.length; ++i) {
            const from = points[i - 1]
            const to = points[i]
            for (let step = 1; step <= 8; ++step)
                d.test.mouseMove(canvas, from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8)
        }
        const last = points[points.length - 1]
        d.test.mouseRelease(canvas, last.x, last.y)
        d.until(() => page.writer.strokeIndex + page.writer.errors > before, "stroke " + (s + 1) + " judged")
    }
}

// The writing page on 日, its stroke data loaded.
function writerOn(d, ch) {
    const page = d.select("writer")
    d.until(() => page.writer.listCount > 0, "the kanji list")
    d.click("writer-kanji-" + ch)
    d.until(() => page.writer.currentCh === ch && page.writer.phase === 2 /* Practicing */, "the strokes of " + ch)
    return page
}

const pages = [
    {
        name: "saved",
        open: d => {
            d.study.save("vocab", "1", "食べる", "たべる", "ăn", "N5")
            d.study.save("kanji", "日", "日", "ニチ・ひ", "mặt trời, ngày", "N5")
            d.study.save("grammar", "1", "〜は〜です", "", "là", "N5")
            const page = d.select("saved")
            d.click("saved-item-vocab:1")
            d.shown("savedNoteButton")
        }
    },
    {
        name: "reading-passage",
        open: d => {
            listPage(d, "reader", "passages")
            d.shown("passagePane")
            d.click("reader-translate")
            d.shown("readerTranslation")
        }
    },
    {
        name: "reading-answered",
        open: d => {
            const page = listPage(d, "reader", "passages")
            d.shown("passagePane")
            for (const question of page.passages.shownItem.questions) {
                const option = "reader-q" + question.qNo + "-opt" + question.answerIndex
                d.reveal(option)
                d.click(option)
            }
            d.shown("readerBanner")
        }
    },
    {
        name: "reading-lookup",
        open: d => {
            listPage(d, "reader", "passages")
            d.click("reader-annotate")
            d.shown("annotatedTextPage")
            d.until(() => { const it = d.find("annoLoading"); return it === null || !it.visible }, "the words")
        },
        leave: d => {
            d.find("readerLookUp").close()
            d.gone("readerLookUp")
        }
    },
    {
        name: "listening",
        open: d => {
            listPage(d, "comprehension", "passages")
            d.shown("listeningPane")
        }
    },
    {
        name: "kaiwa",
        open: d => {
            listPage(d, "dialogue", "conversations")
            d.reveal("kaiwa-tts-1")
            d.click("kaiwa-tts-1")
        }
    },
    {
        name: "pronunciation",
        open: d => {
            d.recognition.setAvailable(true)
            d.select("pronunciation")
            const waveform = d.find("pron-waveform")
            d.click("pron-record")
            d.until(() => waveform.visible, "the microphone open")
            d.recognition.hear(0.25)
            d.recognition.hear(0.1)
            d.recognition.transcribe("きて")
            d.click("pron-record")
            d.shown("pron-result")
        },
        leave: d => d.recognition.setAvailable(false)
    },
    {
        name: "pronunciation-long",
        open: d => {
            d.select("pronunciation")
            d.click("pron-row-12")
            d.until(() => d.find("pron-kanji").text === "ありがとうございます", "the longest item")
        }
    },
    {
        name: "pronunciation-entry",
        open: d => {
            const page = d.select("pronunciation")
            page.studio.chooseCategory("Manual entry")
            d.shown("pron-custom")
            page.studio.customText = "ありがとうございましたおつかれさまでした"
            d.until(() => d.find("pron-kanji").text === page.studio.customText, "the typed word")
        }
    },
    {
        name: "pronunciation-sent",
        open: d => {
            const dictionary = DictionaryPages.dictionaryPage(d)
            dictionary.screen.query = "食べる"
            dictionary.screen.search()
            d.until(() => dictionary.screen.card.expression === "食べる", "食べる found")
            d.click("card-pronounce")
            const page = d.shown("page-pronunciation")
            d.until(() => page.studio.manualEntry && d.find("pron-kanji").text.length > 0, "the word sent")
        }
    },
    {
        name: "writing-half",
        open: d => {
            const page = writerOn(d, "日")
            write(d, page, 2)
        }
    },
    {
        name: "writing-done",
        open: d => {
            const page = writerOn(d, "日")
            write(d, page, page.writer.headerStrokes)
            d.shown("writer-result")
        }
    },
    {
        name: "worksheet",
        open: d => {
            const page = d.select("worksheet")
            d.until(() => !page.sheet.loading && page.sheet.pageCount > 0, "the worksheet's kanji")
        }
    }
]
