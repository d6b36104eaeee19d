/*
 * Fills in missing link colours and keeps the label registrations, finding a label's entries by a
 * linear scan over 1-based indices.
 */
#include "links/linktable_rules.h"

namespace LinkColours {
void fillDefaults(std::int32_t& linkColour, std::int32_t& hoverColour)
{
    if (linkColour == 0)
        linkColour = kDefaultLink;
    if (hoverColour == 0)
        hoverColour = kDefaultHover;
}
} // namespace LinkColours

bool LinkEntry::refersTo(const QObject* label) const
{
    // Without the null check, a null argument would match every entry whose label has been
    // destroyed.
    return label != nullptr && lblLink.data() == label;
}

std::int32_t LinkTable::add(QObject* label, const QString& url)
{
    m_entries.append(LinkEntry{url, label});
    // The new size is also the new entry's 1-based index.
    return count();
}

const LinkEntry& LinkTable::at(std::int32_t index) const
{
    Q_ASSERT(index >= 1 && index <= count());
    return m_entries[index - 1];
}

QList<std::int32_t> LinkTable::entriesOf(const QObject* label) const
{
    QList<std::int32_t> found;
    for (std::int32_t i = 1; i <= count(); ++i)
        if (at(i).refersTo(label))
            found.append(i);
    return found;
}
