#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace tanviro {

// The application's own search index, standing in for the desktop-wide index
// the application does not feed: entries grouped by domain, found by a
// case-insensitive substring of their title, description or keywords.
//
// GUI thread only. Replacing or deleting a domain takes effect at once and
// emits changed(domain).
class SearchIndex : public QObject
{
    Q_OBJECT

public:
    struct Entry
    {
        QString uniqueId;
        QString domain;
        QString title;
        QString description;
        QStringList keywords;
        friend bool operator==(const Entry &, const Entry &) = default;
    };

    using QObject::QObject;

    // The domain's entries become exactly `entries` (their domain field is
    // set to `domain`), in this order.
    void replaceDomain(const QString &domain, QList<Entry> entries);
    void deleteDomain(const QString &domain);

    QList<Entry> entries(const QString &domain) const { return m_domains.value(domain); }
    QStringList domains() const { return m_order; }
    // The entries whose title, description or one keyword holds `text`,
    // ignoring case; domains in the order they were first filled, entries in
    // index order. An empty text finds nothing.
    QList<Entry> query(const QString &text) const;

Q_SIGNALS:
    void changed(const QString &domain);

private:
    QHash<QString, QList<Entry>> m_domains;
    QStringList m_order; // domains in the order they were first filled
};

} // namespace tanviro
