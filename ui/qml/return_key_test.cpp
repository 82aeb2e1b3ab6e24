// Every focusable button, row, chip and tile of the screens takes Return and
// Enter (on the keypad) as it takes Space. The stock buttons take Space only,
// so a control built on one, or one that takes Space through its own keys,
// must take Return and Enter too: through the design system's button, which
// clicks on both, or through keys of its own. No control clicks twice on one
// Return. While its focus ring shows, each takes these keys before the
// page's shortcuts, through the design system's one rule for it. Switches,
// check boxes and combo boxes keep Space alone: Return is not a toggle's key.
// The walk reads the QML sources and follows each object's type through the
// files and inline components that define it down to a stock type.
#include "testing/qml_source.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

namespace {

using tanviro::testing::QmlObject;

// The stock controls that click on Space and not on Return.
const QStringList spaceClickers = {
    QStringLiteral("AbstractButton"), QStringLiteral("Button"),        QStringLiteral("ToolButton"),
    QStringLiteral("ItemDelegate"),   QStringLiteral("TabButton"),     QStringLiteral("RoundButton"),
    QStringLiteral("DelayButton"),    QStringLiteral("SwipeDelegate"), QStringLiteral("MenuItem"),
};

// The QML of a tree of files, by path; a file's type is its base name.
class KeyWalk
{
public:
    explicit KeyWalk(const QMap<QString, QString> &sources)
    {
        for (auto it = sources.begin(); it != sources.end(); ++it) {
            m_objects.insert(it.key(), tanviro::testing::qmlObjects(it.value()));
            m_pathOfType.insert(QFileInfo(it.key()).completeBaseName(), it.key());
        }
    }

    // Every declared object (inline component definitions aside) that
    // takes Space and not Return or not Enter, or clicks twice on one, as
    // "file:line Type: what".
    QStringList faults() const
    {
        QStringList found;
        for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
            for (const QmlObject &object : it.value()) {
                if (object.component.isEmpty())
                    found << faultsOf(it.key(), object);
            }
        }
        found.removeDuplicates();
        return found;
    }

private:
    // The object, then each definition its type stands on, down to a stock type.
    QList<const QmlObject *> chain(QString path, const QmlObject &object, QString &stock) const
    {
        QList<const QmlObject *> links;
        const QmlObject *at = &object;
        while (at && links.size() < 32) {
            links << at;
            // A native menu's item (Qt.labs.platform) is no Qt Quick control.
            stock = at->qualifier == QLatin1String("Platform") ? QString() : at->type;
            if (!at->qualifier.isEmpty())
                break;
            // An inline component of the file, else the root of the type's file.
            const QmlObject *next = nullptr;
            for (const QmlObject &o : *m_objects.constFind(path)) {
                if (o.component == at->type)
                    next = &o;
            }
            const auto file = m_pathOfType.constFind(at->type);
            if (!next && file != m_pathOfType.cend()) {
                const QList<QmlObject> &defined = *m_objects.constFind(*file);
                if (!defined.isEmpty() && &defined.first() != at) {
                    path = *file;
                    next = &defined.first();
                }
            }
            at = next;
        }
        return links;
    }

    QStringList faultsOf(const QString &path, const QmlObject &object) const
    {
        QString stock;
        const QList<const QmlObject *> links = chain(path, object, stock);
        bool space = spaceClickers.contains(stock);
        bool focusable = true;
        bool policySeen = false;
        int returnKeys = 0;
        int returnPresses = 0;
        int enterKeys = 0;
        int enterPresses = 0;
        bool claims = false;
        for (const QmlObject *link : links) {
            const auto &b = link->bindings;
            claims = claims || b.value(QStringLiteral("Keys.onShortcutOverride"))
                                   .contains(QLatin1String("QVKeys.claimOwnKeys("));
            space = space || b.contains(QStringLiteral("Keys.onSpacePressed"));
            if (!policySeen && b.contains(QStringLiteral("focusPolicy"))) {
                policySeen = true;
                focusable = b.value(QStringLiteral("focusPolicy")) != QLatin1String("Qt.NoFocus");
            }
            // The design system's keys click on both.
            const QString pressed = b.value(QStringLiteral("Keys.onPressed"));
            const bool shared = pressed.contains(QLatin1String("QVKeys.clickOnReturn("));
            returnKeys += b.contains(QStringLiteral("Keys.onReturnPressed")) ? 1 : 0;
            enterKeys += b.contains(QStringLiteral("Keys.onEnterPressed")) ? 1 : 0;
            returnPresses += shared || pressed.contains(QLatin1String("Key_Return")) ? 1 : 0;
            enterPresses += shared || pressed.contains(QLatin1String("Key_Enter")) ? 1 : 0;
        }
        QStringList faults;
        if (!space || !focusable)
            return faults;
        const QString where = QStringLiteral("%1:%2 %3: ").arg(path).arg(object.line).arg(object.type);
        if (returnKeys + returnPresses == 0)
            faults << where + QStringLiteral("takes Space but not Return");
        if (enterKeys + enterPresses == 0)
            faults << where + QStringLiteral("takes Space but not Enter");
        if (returnKeys > 1 || returnPresses > 1 || enterKeys > 1 || enterPresses > 1)
            faults << where + QStringLiteral("clicks twice on one Return or Enter");
        if (!claims)
            faults << where + QStringLiteral("leaves its keys to the page's shortcuts while ringed");
        return faults;
    }

    QMap<QString, QList<QmlObject>> m_objects;
    QHash<QString, QString> m_pathOfType;
};

// The design system's button as the cases below know it.
const QString keyButton = QStringLiteral(
    "T.Button {\n  id: root\n  Keys.onShortcutOverride: event => QVKeys.claimOwnKeys(root, event, "
    "false, false)\n  Keys.onPressed: event => QVKeys.clickOnReturn(root, event)\n}\n");

TEST(ReturnKey, TheWalkFindsWhatTakesSpaceButNotReturn)
{
    const struct
    {
        const char *usage;
        const char *fault;
    } cases[] = {
        {"T.AbstractButton {}", "takes Space but not Return"},
        {"ChoiceRow {}", "takes Space but not Enter"},
        {"ChoiceRow { Keys.onEnterPressed: clicked() }", nullptr},
        {"ChoiceRow { Keys.onReturnPressed: clicked(); Keys.onEnterPressed: clicked() }", "clicks twice"},
        {"Key {}", nullptr},
        {"Key { Keys.onReturnPressed: openMenu() }", nullptr},
        {"Key { Keys.onPressed: e => { if (e.key === Qt.Key_Return) go() } }", "clicks twice"},
        {"T.Button { focusPolicy: Qt.NoFocus }", nullptr},
        {"Chip {}", "takes Space but not Return"},
        {"Rectangle {\n  activeFocusOnTab: true\n  Keys.onSpacePressed: go()\n}",
         "takes Space but not Return"},
        {"Item { Keys.onReturnPressed: go() }", nullptr},
        {"Switch {}", nullptr},
        {"Item {\n  // T.AbstractButton {}\n  Text { text: \"Button {\" }\n}", nullptr},
        {"T.AbstractButton { Keys.onReturnPressed: clicked(); Keys.onEnterPressed: clicked() }",
         "leaves its keys to the page's shortcuts while ringed"},
    };
    for (const auto &c : cases) {
        const QMap<QString, QString> files = {
            {QStringLiteral("Design/Key.qml"), keyButton},
            {QStringLiteral("Components/ChoiceRow.qml"),
             QStringLiteral(
                 "T.AbstractButton {\n  id: row\n  Keys.onReturnPressed: clicked()\n"
                 "  Keys.onShortcutOverride: e => QVKeys.claimOwnKeys(row, e, false, false)\n}\n")},
            {QStringLiteral("Screens/Page.qml"),
             QStringLiteral("Item {\n  component Chip: T.Button { padding: 4 }\n  %1\n}\n")
                 .arg(QString::fromUtf8(c.usage))},
        };
        QStringList faults = KeyWalk(files).faults();
        faults.removeIf([](const QString &f) { return !f.startsWith(QLatin1String("Screens/Page.qml:3 ")); });
        if (c.fault == nullptr)
            EXPECT_TRUE(faults.isEmpty()) << c.usage << "\n" << faults.join(u'\n').toStdString();
        else
            EXPECT_TRUE(faults.join(u'\n').contains(QLatin1String(c.fault)))
                << c.usage << "\n"
                << faults.join(u'\n').toStdString();
    }
}

TEST(ReturnKey, EveryControlThatTakesSpaceTakesReturnAndEnter)
{
    const QDir root(QStringLiteral(TANVIRO_QML_DIR));
    QMap<QString, QString> sources;
    for (QDirIterator it(root.path(), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        sources.insert(root.relativeFilePath(path), tanviro::testing::readQmlFile(path));
    }
    ASSERT_GT(sources.size(), 100);
    const QStringList faults = KeyWalk(sources).faults();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " controls:\n" << faults.join(u'\n').toStdString();
}

} // namespace
