#pragma once
#include "cards/cards.h"

#include <QList>
#include <QString>
#include <cstdint>

class QPaintDevice;

// A card library that logs every call: which surface, where, which card, mode and colour.
// Draws nothing unless told to forward to the built-in library.
class RecordingCardLibrary final : public CardLibrary {
public:
    struct Draw {
        const QPaintDevice* surface;
        std::int32_t x, y, card, mode, colour;
        bool operator==(const Draw&) const = default;
    };

    RecordingCardLibrary();
    ~RecordingCardLibrary() override; // restores the library installed before

    std::int32_t init(std::int32_t& width, std::int32_t& height) override;
    std::int32_t draw(QPainter* hdc, std::int32_t x, std::int32_t y, std::int32_t card, std::int32_t mode,
                      std::int32_t colour) override;
    std::int32_t term() override;
    // When drawing for real, what the built-in library's card covers; else nothing is known.
    Cards::Opaque opaque(int card, int mode, qreal ratio) override
    {
        return forward ? builtInCardLibrary().opaque(card, mode, ratio) : Cards::Opaque{};
    }

    QList<Draw> draws;
    int inits = 0;
    int terms = 0;
    bool forward = false; // also draw for real (for pixel checks)

    void clear() { draws.clear(); }
    // The draws made on one surface, in order.
    QList<Draw> drawsOn(const QPaintDevice* surface) const;

private:
    CardLibrary* m_previous;
};

char* toString(const RecordingCardLibrary::Draw& d);
