// A developer's look at the card art.
//
//   card_sheet sheet OUTDIR [PEERDIR]
//       OUTDIR/sheet-1x.png and sheet-2x.png: every image (faces plain and highlighted, the
//       backs, the joker and the three places) at ratio 1 and 2 on the table's green; with
//       PEERDIR (PNGs named 0.png to 51.png, 71 x 96 and 142 x 192 in PEERDIR/1x and /2x) a
//       second sheet of those faces beside ours, peer-1x.png and peer-2x.png.
//   card_sheet figures [GRAB.png RATIO]...
//       The legibility figures of the rendered cards at ratio 1 and 2; with screen grabs, each
//       card found on the grab (pixel for pixel equal to a rendered image) is measured there
//       instead, and the grabs' cards are listed.
#include "cards/cardart.h"
#include "cards/cards.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace {

// Draws contact sheets of the rendered card images and prints figures on how legible they are,
// both from what CardArt::render returns. main() picks one of two paths. The sheet path lays a
// list of card and mode pairs out in a grid, saves it as PNG and can put a peer deck's faces under
// ours. The figures path first searches screen grabs for cards, then measures each card from a
// peer's file, a grab or a fresh rendering, in that order of preference. Both paths work in device
// pixels, so rendered images have their device pixel ratio set to 1 before they are drawn or
// measured.
const QColor kFelt(0, 128, 0);
constexpr int kGap = 6;

// Cells fill the grid from left to right and then downwards, each a pair of card number and mode.
// A negative card number leaves its place as bare felt. The gap runs round the outside as well as
// between cards, hence one more gap than there are columns or rows.
QImage sheet(qreal ratio, const std::vector<std::pair<int, int>>& cells, int columns)
{
    // Rounded up so that a fractional ratio doesn't make neighbouring cards overlap: a width of 71
    // at ratio 1.5 is 106.5 and takes 107 pixels.
    const int w = static_cast<int>(std::ceil(Cards::kWidth * ratio));
    const int h = static_cast<int>(std::ceil(Cards::kHeight * ratio));
    const int gap = static_cast<int>(kGap * ratio);
    // Division rounded up, so a part-filled last row still gets its space: 121 cells in 13 columns
    // give 133 / 13 = 10 rows.
    const int rows = static_cast<int>((cells.size() + columns - 1) / columns);
    QImage out(gap + columns * (w + gap), gap + rows * (h + gap), QImage::Format_RGB32);
    out.fill(kFelt);
    QPainter p(&out);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].first < 0)
            continue;
        QImage img = CardArt::render(cells[i].first, cells[i].second, ratio);
        // The output image has ratio 1. Left at its own ratio, an image rendered at 2 would be
        // drawn at half its pixel size and no longer show the pixels one to one.
        img.setDevicePixelRatio(1);
        const int col = static_cast<int>(i % columns), row = static_cast<int>(i / columns);
        p.drawImage(gap + col * (w + gap), gap + row * (h + gap), img);
    }
    return out;
}

// The order matters: the plain faces come first, one suit after another, so that 13 columns give
// one row per suit and makeSheets can cut off the first 52 cells as our half of the peer sheet.
// After the 104 faces, 53 to 65 fill the ninth row and the last four images start the tenth.
std::vector<std::pair<int, int>> everyImage()
{
    std::vector<std::pair<int, int>> cells;
    for (int mode : {Cards::kModeFace, Cards::kModeHighlight})
        for (int suit = 0; suit < 4; ++suit)
            for (int value = 0; value < 13; ++value)
                cells.emplace_back(value * 4 + suit, mode);
    // A card number is value * 4 + suit for the faces; from 52 on it is simply the number of an
    // image.
    for (int card = 53; card <= 65; ++card)
        cells.emplace_back(card, Cards::kModeBack);
    for (int card : {52, 66, 67, 68})
        cells.emplace_back(card, Cards::kModeBack);
    return cells;
}

// Returns 1 as soon as one of our own sheets can't be saved, which main() passes on as the exit
// code. An empty peer name means no comparison sheet.
int makeSheets(const QString& dir, const QString& peer)
{
    QDir().mkpath(dir);
    for (int r : {1, 2}) {
        if (!sheet(r, everyImage(), 13).save(QDir(dir).filePath(QStringLiteral("sheet-%1x.png").arg(r))))
            return 1;
        if (peer.isEmpty())
            continue;
        // Ours above, the peer's below, suit by suit.
        const std::vector<std::pair<int, int>> all = everyImage();
        QImage ours = sheet(r, std::vector<std::pair<int, int>>(all.begin(), all.begin() + Cards::kFaces), 13);
        QImage out(ours.width(), ours.height() * 2, QImage::Format_RGB32);
        out.fill(kFelt);
        QPainter p(&out);
        p.drawImage(0, 0, ours);
        // This grid must stay the same as the one in sheet(), or the peer's faces won't stand
        // under ours. Cutting the fraction off instead of rounding up makes no difference here, as
        // r is a whole number.
        const int w = static_cast<int>(Cards::kWidth * r), h = static_cast<int>(Cards::kHeight * r);
        const int gap = kGap * r;
        for (int i = 0; i < 52; ++i) {
            // The loop counts places on the sheet, suit by suit, while the files are named by card
            // number: place 14 is suit 1, value 1, and loads 5.png.
            const int suit = i / 13, value = i % 13;
            QImage img(QDir(peer).filePath(QStringLiteral("%1x/%2.png").arg(r).arg(value * 4 + suit)));
            // A face the peer lacks leaves its place green, and the other faces are still drawn.
            if (!img.isNull())
                p.drawImage(QRect(gap + value * (w + gap), ours.height() + gap + suit * (h + gap), w, h), img);
        }
        p.end();
        out.save(QDir(dir).filePath(QStringLiteral("peer-%1x.png").arg(r)));
    }
    return 0;
}

// ---- figures ----------------------------------------------------------------------------

struct Lab {
    double L, a, b;
};

// Decodes one sRGB channel, 0 to 255, to linear light, 0 to 1. The colour measures below need
// linear values, because sums of the encoded ones don't follow the amount of light.
double linear(double c)
{
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The inverse of linear(). It clamps first because simulate() can leave the range: pure blue
// through the deuteranopia matrix gives a red of -0.228, which becomes 0.
double gammaOf(double c)
{
    c = std::clamp(c, 0.0, 1.0);
    return 255.0 * (c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055);
}

Lab labOf(QColor c)
{
    const double r = linear(c.red()), g = linear(c.green()), b = linear(c.blue());
    // The divisors are the X and Z of the white point, so white comes out at about L 100 with a
    // and b near 0, and black at L 0.
    const double X = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double Y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double Z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

// The plain distance between two colours in Lab, the 1976 formula. Black against white gives about
// 100.
double deltaE(QColor x, QColor y)
{
    const Lab a = labOf(x), b = labOf(y);
    return std::hypot(a.L - b.L, a.a - b.a, a.b - b.b);
}

// Dichromat vision, simulated on linear RGB (Machado, Oliveira and Fernandes 2009, severity 1).
QColor simulate(QColor c, bool protan)
{
    static const double deut[3][3] = {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413},
                                      {-0.011820, 0.042940, 0.968881}};
    static const double prot[3][3] = {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216},
                                      {-0.003882, -0.048116, 1.051998}};
    // Each row of both matrices adds up to 1 within rounding, so greys stay as they are and only
    // the hues shift.
    const auto& m = protan ? prot : deut;
    const double v[3] = {linear(c.red()), linear(c.green()), linear(c.blue())};
    double o[3];
    for (int i = 0; i < 3; ++i)
        o[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return QColor(int(std::lround(gammaOf(o[0]))), int(std::lround(gammaOf(o[1]))), int(std::lround(gammaOf(o[2]))));
}

double luminance(QColor c)
{
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

// The WCAG contrast ratio, from 1 for equal luminance to 21 for black on white (1.05 / 0.05). The
// order of the two colours doesn't matter.
double contrast(QColor x, QColor y)
{
    const double a = luminance(x) + 0.05, b = luminance(y) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

// How much of the ink a pixel carries, 0 (paper) to 1 (solid ink).
double coverage(QRgb px, QColor paper, QColor ink)
{
    // Only the channel in which paper and ink lie furthest apart is read, since it has the finest
    // steps. With white paper and an ink of (200, 0, 0) that is green, and a pixel with green 128
    // gives 127 / 255, about 0.5. If ink and paper are equal, no channel is chosen and the result
    // is 0, without a division by zero.
    double best = 0, span = 0;
    const int pc[3] = {paper.red(), paper.green(), paper.blue()};
    const int ic[3] = {ink.red(), ink.green(), ink.blue()};
    const int xc[3] = {qRed(px), qGreen(px), qBlue(px)};
    for (int i = 0; i < 3; ++i) {
        const int d = pc[i] - ic[i];
        if (std::abs(d) > span) {
            span = std::abs(d);
            best = double(pc[i] - xc[i]) / d;
        }
    }
    return std::clamp(best, 0.0, 1.0);
}

// One card image with the ratio it was made at, wherever it came from. The measures scale their
// logical positions by this ratio, so it must match the image's real size.
struct Card {
    int card = 0;
    int mode = 0;
    qreal ratio = 1;
    QImage img; // device pixels
};

// The ink of the card's corner: its darkest pixel there (a peer deck's ink is its own).
QColor inkOf(const Card& c)
{
    // The box starts two logical pixels in, which keeps the card's outline from being taken for
    // ink. If the whole box is white, the answer is white, and coverage() on white paper is then 0
    // throughout.
    const int r = int(std::lround(c.ratio));
    QRgb ink = qRgb(255, 255, 255);
    for (int y = 2 * r; y < 19 * r; ++y)
        for (int x = 2 * r; x < 14 * r; ++x)
            if (qGray(c.img.pixel(x, y)) < qGray(ink))
                ink = c.img.pixel(x, y);
    return QColor(ink);
}

// The corner rank: the inked rows from the top of the corner to the first empty row.
struct Rank {
    double height = 0;   // logical pixels
    double solid = 0;    // share of inked pixels at 90 % or more
    std::vector<double> map; // coverage over the corner box
    int mapW = 0, mapH = 0;
};

Rank rankOf(const Card& c, QColor paper)
{
    const qreal r = c.ratio;
    const int x0 = int(std::lround(2.2 * r)), x1 = int(std::lround(13.8 * r));
    const int y0 = int(std::lround(2.2 * r)), y1 = int(std::lround(19 * r));
    Rank out;
    // The map always spans the whole corner box, at ratio 1 12 by 17 pixels, even when no ink is
    // found. Two ranks at the same ratio can therefore be compared place by place in apart().
    out.mapW = x1 - x0;
    out.mapH = y1 - y0;
    out.map.assign(std::size_t(out.mapW * out.mapH), 0.0);
    int first = -1, last = -1;
    int inked = 0, solid = 0;
    for (int y = y0; y < y1; ++y) {
        double rowMax = 0;
        for (int x = x0; x < x1; ++x) {
            const double cv = coverage(c.img.pixel(x, y), paper, inkOf(c));
            rowMax = std::max(rowMax, cv);
        }
        // The first pass finds the rank's top and bottom rows. It stops at the first empty row
        // below the ink, which keeps whatever is printed under the rank out of the figures. The
        // limit of 0.15 lets faint smoothing pass as empty.
        if (rowMax > 0.15) {
            if (first < 0)
                first = y;
            last = y;
        } else if (first >= 0) {
            break;
        }
    }
    if (first < 0)
        return out;
    for (int y = first; y <= last; ++y)
        for (int x = x0; x < x1; ++x) {
            const double cv = coverage(c.img.pixel(x, y), paper, inkOf(c));
            // Rows above and below the rank stay 0 in the map. The row is counted from y0, not
            // from the first inked row, so a rank set higher or lower also counts as different in
            // apart().
            out.map[std::size_t((y - y0) * out.mapW + (x - x0))] = cv;
            if (cv > 0.1) {
                ++inked;
                solid += cv >= 0.9;
            }
        }
    // The height counts partly inked edge rows by their darkest pixel.
    double h = last - first + 1;
    // Nine rows whose top row reaches 0.5 at its darkest and whose bottom row reaches 1 measure 9
    // - 0.5 - 0 = 8.5 pixels.
    for (int y : {first, last}) {
        double m = 0;
        for (int x = x0; x < x1; ++x)
            m = std::max(m, coverage(c.img.pixel(x, y), paper, inkOf(c)));
        h -= 1 - m;
    }
    out.height = h / r;
    out.solid = inked ? double(solid) / inked : 0;
    return out;
}

// The mean difference of two corner ranks after a small blur: how far apart they look.
double apart(const Rank& a, const Rank& b, qreal ratio)
{
    // Maps of different sizes can't be compared and give 0, the same answer as equal ranks.
    // figures() compares ranks of one ratio only, so their sizes agree.
    if (a.mapW != b.mapW || a.mapH != b.mapH)
        return 0;
    // The blur reaches about one logical pixel each way, 3 by 3 at ratio 1 and 5 by 5 at 2, so
    // that a slight shift of an edge weighs less than a different shape.
    const int rad = std::max(1, int(std::lround(ratio)));
    auto blurred = [&](const Rank& k, int x, int y) {
        double s = 0;
        int n = 0;
        for (int dy = -rad; dy <= rad; ++dy)
            for (int dx = -rad; dx <= rad; ++dx) {
                const int xx = x + dx, yy = y + dy;
                // At the border only the places inside the map are averaged, four in a corner at
                // ratio 1. The centre is always inside, so n is never 0.
                if (xx >= 0 && yy >= 0 && xx < k.mapW && yy < k.mapH) {
                    s += k.map[std::size_t(yy * k.mapW + xx)];
                    ++n;
                }
            }
        return s / n;
    };
    double d = 0;
    for (int y = 0; y < a.mapH; ++y)
        for (int x = 0; x < a.mapW; ++x)
            d += std::abs(blurred(a, x, y) - blurred(b, x, y));
    return d / (a.mapW * a.mapH);
}

// The top-left pip of a two to ten: its inked rows in the left pip column.
double pipHeight(const Card& c, QColor paper)
{
    const qreal r = c.ratio;
    const int value = c.card / 4;
    // The two and the three have their top pip in the middle of the card, the others in the left
    // column. At ratio 1 the centre rounds to x = 36 or 22, and three pixels on each side are
    // searched.
    const int cx = int(std::lround((value == 1 || value == 2 ? 35.5 : 21.75) * r));
    int first = -1, last = -1;
    for (int y = int(6 * r); y < int(34 * r); ++y) {
        double m = 0;
        for (int x = cx - int(3 * r); x <= cx + int(3 * r); ++x)
            m = std::max(m, coverage(c.img.pixel(x, y), paper, inkOf(c)));
        if (m > 0.5) {
            if (first < 0)
                first = y;
            last = y;
        } else if (first >= 0) {
            break;
        }
    }
    // Whole rows only, unlike the rank height: 21 rows at ratio 2 are 10.5 logical pixels.
    return first < 0 ? 0 : (last - first + 1) / r;
}

double inkShare(const Card& c, QColor paper)
{
    double s = 0;
    int n = 0;
    for (int y = int(2 * c.ratio); y < c.img.height() - int(2 * c.ratio); ++y)
        for (int x = int(2 * c.ratio); x < c.img.width() - int(2 * c.ratio); ++x) {
            const QRgb px = c.img.pixel(x, y);
            // This averages darkness and doesn't count pixels: on white, a pixel of (200, 0, 0)
            // adds 1 - 200 / 765 = 0.74, a black one 1. The edge of the card, two logical pixels
            // wide, is left out.
            s += 1.0 - double(qRed(px) + qGreen(px) + qBlue(px)) / (paper.red() + paper.green() + paper.blue());
            ++n;
        }
    return s / n;
}

// The share of the court picture's pixels that differ clearly between two courts.
double figureDiffers(const Card& a, const Card& b)
{
    const qreal r = a.ratio;
    int n = 0, differ = 0;
    for (int y = int(12 * r); y < int(84 * r); ++y)
        for (int x = int(15 * r); x < int(56 * r); ++x) {
            const QRgb p = a.img.pixel(x, y), q = b.img.pixel(x, y);
            const bool blankP = qRed(p) + qGreen(p) + qBlue(p) > 740, blankQ = qRed(q) + qGreen(q) + qBlue(q) > 740;
            // Paper that is blank on both cards is left out, or the empty ground would dilute the
            // share. A place inked on only one of them still counts.
            if (blankP && blankQ)
                continue;
            ++n;
            differ += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 96;
        }
    return n ? double(differ) / n : 0;
}

// The share of pixels that differ from the picture turned left to right.
double mirrorDiffers(const QImage& img)
{
    int n = 0, differ = 0;
    // Each pixel of the left half is compared with its partner on the right. With an odd width the
    // middle column is its own mirror image and is skipped: at 71, x runs from 0 to 34.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width() / 2; ++x) {
            const QRgb p = img.pixel(x, y), q = img.pixel(img.width() - 1 - x, y);
            ++n;
            differ += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 48;
        }
    return double(differ) / n;
}

Card rendered(int card, int mode, qreal ratio)
{
    Card c{card, mode, ratio, CardArt::render(card, mode, ratio)};
    c.img.setDevicePixelRatio(1);
    // RGB32 reads back as fully opaque, and the grabs are converted to it too, so fromGrabs can
    // compare whole pixel values.
    c.img = c.img.convertToFormat(QImage::Format_RGB32);
    return c;
}

// Whether the grab at (x, y) holds the image's rows `from` to `to` (exclusive) exactly.
bool sameRows(const QImage& grab, int x, int y, const QImage& img, int from, int to)
{
    for (int row = from; row < to; ++row)
        for (int col = 0; col < img.width(); ++col)
            if ((grab.pixel(x + col, y + row) & 0xFFFFFF) != (img.pixel(col, row) & 0xFFFFFF))
                return false;
    return true;
}

// Every card on the grabs: each position where the grab holds a rendered image pixel for pixel.
std::map<std::pair<int, int>, Card> fromGrabs(const QStringList& args, QTextStream& out)
{
    std::map<std::pair<int, int>, Card> found;
    // The arguments are taken in pairs of file and ratio, and a last one without a partner is
    // ignored. A grab that can't be loaded has no height, so the search finds nothing in it.
    for (int i = 0; i + 1 < args.size(); i += 2) {
        QImage grab(args[i]);
        const qreal ratio = args[i + 1].toDouble();
        grab = grab.convertToFormat(QImage::Format_RGB32);
        std::vector<Card> candidates;
        for (int card = 0; card < Cards::kFaces; ++card)
            for (int mode : {Cards::kModeFace, Cards::kModeHighlight})
                candidates.push_back(rendered(card, mode, ratio));
        const int w = candidates[0].img.width(), h = candidates[0].img.height();
        // Compare the middle rows (the corners are blended with the felt).
        const int row = h / 2;
        for (int y = 0; y + h <= grab.height(); ++y)
            for (int x = 0; x + w <= grab.width(); ++x) {
                // A quick test before the costly one: the left edge pixel at half height must
                // match card 0, plain or highlighted, which stands in for all faces of that mode.
                // If faces ever differ at that place, cards will be missed here.
                if (grab.pixel(x, y + row) != candidates[0].img.pixel(0, row)
                    && grab.pixel(x, y + row) != candidates[1].img.pixel(0, row))
                    continue;
                for (const Card& c : candidates) {
                    if (sameRows(grab, x, y, c.img, 8, h - 8)) {
                        Card s = c;
                        // The copy comes from the grab, so the figures include the corners as they
                        // are on the screen. A card found more than once keeps the last match.
                        s.img = grab.copy(x, y, w, h);
                        // The key joins card and mode in one number and the ratio in hundredths:
                        // card 36 in mode 0 at 1.5 is {360, 150}. figures() must build it the same
                        // way, and modes must stay below 10.
                        found[{c.card * 10 + c.mode, int(ratio * 100)}] = s;
                        out << "  on " << args[i] << " at " << x << "," << y << ": card " << c.card << " mode "
                            << c.mode << "\n";
                    }
                }
            }
    }
    return found;
}

const char* rankName(int v)
{
    static const char* names[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return names[v];
}

int figures(QStringList grabs)
{
    QTextStream out(stdout);
    QString peer;
    // A leading --peer DIR switches the figures to another deck's files; what remains is read as
    // grabs.
    if (grabs.size() >= 2 && grabs[0] == QLatin1String("--peer")) {
        peer = grabs[1];
        grabs = grabs.mid(2);
    }
    const auto seen = fromGrabs(grabs, out);
    out << "cards measured on the screen: " << seen.size() << "\n";
    // Every face measured below comes through here, so the source can change without touching the
    // measures. A card not seen on a grab at exactly this ratio is rendered afresh.
    auto card = [&](int number, int mode, qreal ratio) {
        if (!peer.isEmpty() && number < Cards::kFaces) {
            // A peer's face on white, at ratio 1 or 2 only.
            const QImage img(QDir(peer).filePath(QStringLiteral("%1x/%2.png").arg(int(ratio)).arg(number)));
            Card c{number, mode, ratio, QImage(img.size(), QImage::Format_RGB32)};
            c.img.fill(Qt::white);
            // The painter is a temporary and ends with this statement, before the image is
            // returned.
            QPainter(&c.img).drawImage(0, 0, img);
            return c;
        }
        auto it = seen.find({number * 10 + mode, int(ratio * 100)});
        return it != seen.end() ? it->second : rendered(number, mode, ratio);
    };
    const QColor white(255, 255, 255);
    const QColor red = CardArt::detail::suitInk(1), black = CardArt::detail::suitInk(0);
    for (qreal ratio : peer.isEmpty() ? std::vector<qreal>{1.0, 1.5, 2.0} : std::vector<qreal>{1.0, 2.0}) {
        out << QStringLiteral("ratio %1\n").arg(ratio);
        std::array<Rank, 13> ranks;
        out << "  rank height / solid share (spades):";
        for (int v = 0; v < 13; ++v) {
            ranks[std::size_t(v)] = rankOf(card(v * 4, 0, ratio), white);
            out << QStringLiteral(" %1 %2/%3%").arg(rankName(v)).arg(ranks[std::size_t(v)].height, 0, 'f', 1)
                       .arg(std::lround(ranks[std::size_t(v)].solid * 100));
        }
        // All 78 pairs are tried. The start value lies above any possible distance, so the first
        // pair always replaces it, and on a tie the earlier pair stays.
        double closest = 1e9;
        int ca = 0, cb = 0;
        for (int a = 0; a < 13; ++a)
            for (int b = a + 1; b < 13; ++b) {
                const double d = apart(ranks[std::size_t(a)], ranks[std::size_t(b)], ratio);
                if (d < closest) {
                    closest = d;
                    ca = a;
                    cb = b;
                }
            }
        out << QStringLiteral("\n  closest ranks: %1/%2 %3\n").arg(rankName(ca), rankName(cb)).arg(closest, 0, 'f', 3);
        out << "  pip height (hearts 2-10):";
        for (int v = 1; v <= 9; ++v)
            out << QStringLiteral(" %1").arg(pipHeight(card(v * 4 + 1, 0, ratio), white), 0, 'f', 1);
        out << QStringLiteral("\n  ink on the ten of hearts: %1%\n").arg(inkShare(card(9 * 4 + 1, 0, ratio), white) * 100, 0, 'f', 1);
        for (int suit = 0; suit < 4; ++suit) {
            // Values 10, 11 and 12 are jack, queen and king, so with four suits each they start at
            // 40, 44 and 48.
            const Card j = card(40 + suit, 0, ratio), q = card(44 + suit, 0, ratio), k = card(48 + suit, 0, ratio);
            out << QStringLiteral("  courts of suit %1 differ K-Q %2% K-J %3% Q-J %4%\n")
                       .arg(suit)
                       .arg(std::lround(figureDiffers(k, q) * 100))
                       .arg(std::lround(figureDiffers(k, j) * 100))
                       .arg(std::lround(figureDiffers(q, j) * 100));
        }
        if (!peer.isEmpty())
            continue; // the rest is our own
        out << "  backs differing from their mirror image:";
        for (int design : {57, 60, 61})
            out << QStringLiteral(" %1 %2%").arg(design).arg(mirrorDiffers(rendered(design, 1, ratio).img) * 100, 0, 'f', 1);
        out << "\n";
    }
    if (!peer.isEmpty())
        return 0;
    const QColor held = CardArt::frameOf(0, Cards::kModeHighlight).paper;
    out << QStringLiteral("red %1, black %2\n").arg(red.name(), black.name());
    out << QStringLiteral("dE76 red/black: normal %1, deuteranopia %2, protanopia %3\n")
               .arg(deltaE(red, black), 0, 'f', 0)
               .arg(deltaE(simulate(red, false), simulate(black, false)), 0, 'f', 0)
               .arg(deltaE(simulate(red, true), simulate(black, true)), 0, 'f', 0);
    out << QStringLiteral("contrast red on white %1:1, red on the held paper %2 %3:1, held paper to white %4:1\n")
               .arg(contrast(red, white), 0, 'f', 2)
               .arg(held.name())
               .arg(contrast(red, held), 0, 'f', 2)
               .arg(contrast(held, white), 0, 'f', 2);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which chooses its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // args.value(2) gives an empty string when PEERDIR is left out, which makeSheets takes as no
    // peer. A call that fits neither command falls through to the usage text and exit code 2.
    if (args.size() >= 2 && args[0] == QLatin1String("sheet"))
        return makeSheets(args[1], args.value(2));
    if (!args.isEmpty() && args[0] == QLatin1String("figures"))
        return figures(args.mid(1));
    QTextStream(stderr) << "usage: card_sheet sheet OUTDIR [PEERDIR] | card_sheet figures [GRAB.png RATIO]...\n";
    return 2;
}
