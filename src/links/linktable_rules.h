#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>

// The link table behind the hyperlink labels: one entry per registration, in call order,
// indexed from 1. Entries are never removed, changed or reused. Plain Qt Core: labels are
// matched as objects, by identity only.

// The two colours in the packed &H00BBGGRR form; 0 means "not set".
namespace LinkColours {
inline constexpr std::int32_t kDefaultLink = 0x00FF0000;  // RGB(0, 0, 255), blue
inline constexpr std::int32_t kDefaultHover = 0x000066FF; // RGB(255, 102, 0), orange

// Replaces an unset (0) colour by its default; a set colour stays.
void fillDefaults(std::int32_t& linkColour, std::int32_t& hoverColour);
} // namespace LinkColours

struct LinkEntry {
    QString strUrl;
    // Weak: once the label is destroyed the entry goes null and never matches again, even a
    // new label that happens to get the same address.
    QPointer<QObject> lblLink;

    /* true only for the very object registered, while it exists */
    bool refersTo(const QObject* label) const;
};

class LinkTable {
public:
    /* appends one entry; returns its index, 1 to count() */
    std::int32_t add(QObject* label, const QString& url);
    std::int32_t count() const { return static_cast<std::int32_t>(m_entries.size()); }
    /* 1 <= index <= count() */
    const LinkEntry& at(std::int32_t index) const;
    // The indices of every entry that refers to the label, ascending; empty when it has none.
    QList<std::int32_t> entriesOf(const QObject* label) const;

private:
    QList<LinkEntry> m_entries;
};
