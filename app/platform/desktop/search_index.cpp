/*
 * Keeps two structures in step, a hash from each domain to its entries and a list that gives query
 * a fixed order to walk, since a hash has none.
 */
#include "platform/desktop/search_index.h"

#include <algorithm>

namespace tanviro {

void SearchIndex::replaceDomain(const QString &domain, QList<Entry> entries)
{
    for (Entry &entry : entries)
        entry.domain = domain;
    // A domain already present keeps its place when refilled, even with an empty list; one deleted
    // and filled again goes to the end.
    if (!m_domains.contains(domain))
        m_order.append(domain);
    m_domains.insert(domain, std::move(entries));
    Q_EMIT changed(domain);
}

void SearchIndex::deleteDomain(const QString &domain)
{
    if (m_domains.remove(domain) == 0)
        return;
    m_order.removeOne(domain);
    Q_EMIT changed(domain);
}

QList<SearchIndex::Entry> SearchIndex::query(const QString &text) const
{
    QList<Entry> found;
    if (text.isEmpty())
        return found;
    const auto holds = [&text](const QString &field) { return field.contains(text, Qt::CaseInsensitive); };
    for (const QString &domain : m_order) {
        for (const Entry &entry : m_domains.value(domain)) {
            if (holds(entry.title) || holds(entry.description) ||
                std::any_of(entry.keywords.cbegin(), entry.keywords.cend(), holds))
                found.append(entry);
        }
    }
    return found;
}

} // namespace tanviro
