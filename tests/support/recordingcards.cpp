/*
 * A card library for tests that installs itself on construction, logs the calls made to it and
 * reinstates the library it replaced on destruction. Because the former library is kept as a plain
 * pointer, nested instances must go in reverse order of creation.
 */
#include "recordingcards.h"

#include <QPainter>
#include <QtTest/QtTest>

RecordingCardLibrary::RecordingCardLibrary() : m_previous(setCardLibrary(this)) {}

RecordingCardLibrary::~RecordingCardLibrary()
{
    setCardLibrary(m_previous);
}

std::int32_t RecordingCardLibrary::init(std::int32_t& width, std::int32_t& height)
{
    ++inits;
    width = Cards::kWidth;
    height = Cards::kHeight;
    return 1;
}

std::int32_t RecordingCardLibrary::draw(QPainter* hdc, std::int32_t x, std::int32_t y, std::int32_t card,
                                        std::int32_t mode, std::int32_t colour)
{
    // Logged before any forwarding, with the paint device rather than the painter, so that drawsOn
    // can pick out one surface later.
    draws.append({hdc ? hdc->device() : nullptr, x, y, card, mode, colour});
    if (forward)
        return builtInCardLibrary().draw(hdc, x, y, card, mode, colour);
    return 1;
}

std::int32_t RecordingCardLibrary::term()
{
    ++terms;
    return 1;
}

QList<RecordingCardLibrary::Draw> RecordingCardLibrary::drawsOn(const QPaintDevice* surface) const
{
    QList<Draw> out;
    for (const Draw& d : draws)
        if (d.surface == surface)
            out.append(d);
    return out;
}

// QCOMPARE finds this overload by argument type and frees the returned text; the colour is printed
// in hexadecimal.
char* toString(const RecordingCardLibrary::Draw& d)
{
    return QTest::toString(QStringLiteral("draw(x=%1, y=%2, card=%3, mode=%4, colour=%5)")
                               .arg(d.x).arg(d.y).arg(d.card).arg(d.mode).arg(d.colour, 0, 16));
}
