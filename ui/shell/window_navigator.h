#pragma once

#include "state/app_model.h"

#include "shell/footer.h"
#include "shell/routing.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The navigation state of one main window and its hooks: the selected
// section and the More path, routing of URLs and passive notifications, the
// window's activation and hiding, the level chips and the footer's figures.
class WindowNavigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tanviro::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    // The selected section's raw value, e.g. "study".
    Q_PROPERTY(QString selection READ selection WRITE select NOTIFY selectionChanged)
    Q_PROPERTY(QStringList morePath READ morePath NOTIFY morePathChanged)
    // Every group: {title, sections: [{id, title, symbol}]}.
    Q_PROPERTY(QVariantList sidebarGroups READ sidebarGroups CONSTANT)
    Q_PROPERTY(QVariantList moreGroups READ moreGroups CONSTANT)
    Q_PROPERTY(QVariantList allSections READ allSectionList CONSTANT)
    Q_PROPERTY(QStringList levels READ levels CONSTANT)
    Q_PROPERTY(int streak READ streak NOTIFY figuresChanged)
    Q_PROPERTY(int footerPercent READ footerPercentValue NOTIFY figuresChanged)
    Q_PROPERTY(double footerProgress READ footerProgressValue NOTIFY figuresChanged)
    Q_PROPERTY(QString footerStreakText READ footerStreakTextValue NOTIFY figuresChanged)
    Q_PROPERTY(QString footerTodayText READ footerTodayTextValue NOTIFY figuresChanged)
    Q_PROPERTY(QString footerAccessibleText READ footerAccessibleTextValue NOTIFY figuresChanged)

public:
    explicit WindowNavigator(QObject *parent = nullptr);

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    QString selection() const;
    // Selects directly (sidebar, "Navigate" menu); unknown raw values are ignored.
    Q_INVOKABLE void select(const QString &raw);
    QStringList morePath() const;
    static QVariantList sidebarGroups();
    static QVariantList moreGroups();
    static QVariantList allSectionList();
    static QStringList levels();
    int streak() const { return figures().streak; }
    int footerPercentValue() const { return footerPercent(figures()); }
    double footerProgressValue() const { return footerProgress(figures()); }
    QString footerStreakTextValue() const { return footerStreakText(figures()); }
    QString footerTodayTextValue() const { return footerTodayText(figures()); }
    QString footerAccessibleTextValue() const { return footerAccessibleText(figures()); }

    // Routes an outside request (a regular window selects every section).
    Q_INVOKABLE void go(const QString &raw);
    // Opens the section of a "tanviro://" URL; other hosts are ignored.
    Q_INVOKABLE void openUrl(const QString &url);
    Q_INVOKABLE static QString sectionTitle(const QString &raw);
    Q_INVOKABLE static QString sectionSymbol(const QString &raw);
    // The window became active: signed in, sync and attach the user stores.
    Q_INVOKABLE void windowActivated();
    // The window was hidden, minimised or closed: flush the sync queue.
    Q_INVOKABLE void windowHidden();
    // A level chip: selects the level and reloads the deck, even when selected already.
    Q_INVOKABLE void chooseLevel(const QString &level);

Q_SIGNALS:
    void modelChanged();
    void selectionChanged();
    // A section was opened (its row, the menu, a key, an address), the one
    // shown already too; after selectionChanged when the selection changed.
    void sectionOpened();
    void morePathChanged();
    void figuresChanged();

private:
    FooterFigures figures() const;
    void apply(const Navigation &next);

    QPointer<AppModel> m_model;
    Navigation m_navigation;
    bool m_wasSignedIn = false;
};

} // namespace tanviro
