#pragma once
#include <QHash>
#include <QImage>
#include <cstdint>

class QPainter;

// Our card-drawing library. Every card image is 71 x 96 pixels, drawn with its top-left
// corner at (x, y) in the painter's logical coordinates.
namespace Cards {
inline constexpr int kWidth = 71;
inline constexpr int kHeight = 96;
inline constexpr int kFaces = 52;      // 0 to 51: face value card / 4 (0 the ace), suit card % 4
inline constexpr int kImages = 69;     // card numbers 0 to 68
inline constexpr int kModeFace = 0;
inline constexpr int kModeBack = 1;    // back designs 53 to 65, further images 52 and 66 to 68
inline constexpr int kModeHighlight = 2;
inline constexpr std::int32_t kWhite = 0xFFFFFF;

// Where a card's image, as drawn at a ratio, is opaque, in device pixels from its top-left
// corner: every row but `edge` rows at the top and at the bottom (the rounded corners), and
// every column but `inset` columns at the left and at the right. edge < 0 when that is not
// known (nothing drawn beneath the card may be taken as hidden).
struct Opaque {
    int edge = -1;
    int inset = 0;
};
} // namespace Cards

// The three entry points the windows call. Results are never examined by the callers.
std::int32_t cdtInit(std::int32_t& width, std::int32_t& height);
std::int32_t cdtDraw(QPainter* hdc, std::int32_t x, std::int32_t y, std::int32_t card,
                     std::int32_t mode, std::int32_t colour);
std::int32_t cdtTerm();

// What the entry points forward to; tests install a recording library in its place.
class CardLibrary {
public:
    virtual ~CardLibrary() = default;
    virtual std::int32_t init(std::int32_t& width, std::int32_t& height) = 0;
    virtual std::int32_t draw(QPainter* hdc, std::int32_t x, std::int32_t y, std::int32_t card,
                              std::int32_t mode, std::int32_t colour) = 0;
    virtual std::int32_t term() = 0;
    // What a drawn card covers for certain (see Cards::Opaque); by default nothing is known.
    virtual Cards::Opaque opaque(int /*card*/, int /*mode*/, qreal /*ratio*/) { return {}; }
};

// Draws our own vector art, rendered once per card, mode and device pixel ratio and kept in
// a cache of its own (a full set at ratio 2 is far larger than QPixmapCache's default).
// Drawn on a surface of the same ratio, a cached image is copied one to one onto whole
// device pixels, never scaled.
class VectorCardLibrary final : public CardLibrary {
public:
    std::int32_t init(std::int32_t& width, std::int32_t& height) override;
    std::int32_t draw(QPainter* hdc, std::int32_t x, std::int32_t y, std::int32_t card,
                      std::int32_t mode, std::int32_t colour) override;
    std::int32_t term() override;

    // Makes now what the first drawing of some card would otherwise make first (the suits'
    // shapes): for a quiet moment once the first window is on screen.
    void prepare();

    bool isInitialised() const { return m_initialised; }
    int cachedImages() const { return static_cast<int>(m_cache.size()); }
    int initCount() const { return m_initCount; }
    // The cached image of a card, rendered on first use; null for a card number outside 0 to 68.
    const QImage& image(int card, int mode, qreal ratio);
    Cards::Opaque opaque(int card, int mode, qreal ratio) override;
    // Forgets every rendered image (the library stays initialised); each is rendered again
    // when it is next drawn.
    void releaseImages();

private:
    // One rendered image and two views of its pixels for the copy onto a surface.
    struct Entry {
        QImage image;  // at the ratio it was rendered for
        QImage pixels; // the same pixels at ratio 1, to be put on whole device pixels
        QImage core;   // the rows between the rounded corners as opaque pixels, when they are
        int edge = 0;  // how many rows at the top and at the bottom hold the corners
        int inset = 0; // how many columns at each side hold the corners, when the core is opaque
    };
    const Entry* entry(int card, int mode, qreal ratio);
    // Puts the entry's image into the picture's pixels at device pixel `at`, as a painter
    // copying it there one to one would.
    static void putOnto(QImage& picture, QPoint at, const Entry& e);

    QHash<quint64, Entry> m_cache;
    bool m_initialised = false;
    int m_initCount = 0;
};

VectorCardLibrary& builtInCardLibrary();
CardLibrary& cardLibrary();
// Installs a replacement (tests); nullptr restores the built-in library. Returns the one before.
CardLibrary* setCardLibrary(CardLibrary* library);
