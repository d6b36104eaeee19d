// What a player sees of the card art, judged from the rendered pixels at ratios 1, 1.5 and 2:
// the corner ranks' size and crispness, the pips' size and place, the inks' contrast.
#include "cards/cards.h"

#include <QImage>
#include <QtTest/QtTest>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kRankHeight = 12;   // logical pixels
constexpr int kFanStep = 16;      // the part of a card left showing when cards are fanned
constexpr int kPipHeight = 16;

// How much of the ink a pixel carries: 0 on the paper, 1 solid ink.
double coverage(QRgb px, QRgb paper, QRgb ink)
{
    double best = 0;
    int span = 0;
    const int pc[3] = {qRed(paper), qGreen(paper), qBlue(paper)};
    const int ic[3] = {qRed(ink), qGreen(ink), qBlue(ink)};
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

QImage face(VectorCardLibrary& lib, int card, int mode, qreal ratio)
{
    QImage img = lib.image(card, mode, ratio).convertToFormat(QImage::Format_RGB32);
    img.setDevicePixelRatio(1);
    return img;
}

// The darkest pixel of a box: the solid ink of what is drawn there.
QRgb inkIn(const QImage& img, const QRect& box)
{
    QRgb ink = qRgb(255, 255, 255);
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb px = img.pixel(x, y);
            if (qGray(px) < qGray(ink))
                ink = px;
        }
    return ink;
}

// The rows of a column band holding ink, from `from` down to the first row without any.
struct Rows {
    int first = -1;
    int last = -1;
};

Rows inkedRows(const QImage& img, int x0, int x1, int from, int to, QRgb paper, QRgb ink, double least)
{
    Rows r;
    for (int y = from; y < to; ++y) {
        double most = 0;
        for (int x = x0; x < x1; ++x)
            most = std::max(most, coverage(img.pixel(x, y), paper, ink));
        if (most > least) {
            if (r.first < 0)
                r.first = y;
            r.last = y;
        } else if (r.first >= 0) {
            break;
        }
    }
    return r;
}

double linear(int c)
{
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double contrast(QRgb a, QRgb b)
{
    auto lum = [](QRgb c) {
        return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
    };
    const double x = lum(a) + 0.05, y = lum(b) + 0.05;
    return std::max(x, y) / std::min(x, y);
}

// The CIE 1976 colour difference of two colours as a dichromat sees them (the simulation of
// Machado, Oliveira and Fernandes, severity 1, on linear RGB).
double dichromatDelta(QRgb a, QRgb b, bool protan)
{
    static const double deut[3][3] = {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413},
                                      {-0.011820, 0.042940, 0.968881}};
    static const double prot[3][3] = {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216},
                                      {-0.003882, -0.048116, 1.051998}};
    const auto& m = protan ? prot : deut;
    auto lab = [&](QRgb c, double out[3]) {
        const double v[3] = {linear(qRed(c)), linear(qGreen(c)), linear(qBlue(c))};
        double s[3];
        for (int i = 0; i < 3; ++i)
            s[i] = std::clamp(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2], 0.0, 1.0);
        const double X = (0.4124 * s[0] + 0.3576 * s[1] + 0.1805 * s[2]) / 0.95047;
        const double Y = 0.2126 * s[0] + 0.7152 * s[1] + 0.0722 * s[2];
        const double Z = (0.0193 * s[0] + 0.1192 * s[1] + 0.9505 * s[2]) / 1.08883;
        auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
        out[0] = 116 * f(Y) - 16;
        out[1] = 500 * (f(X) - f(Y));
        out[2] = 200 * (f(Y) - f(Z));
    };
    double p[3], q[3];
    lab(a, p);
    lab(b, q);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

} // namespace

class TestCardLooks : public QObject {
    Q_OBJECT
private slots:
    void rankIsTallCrispAndInTheFannedStrip_data();
    void rankIsTallCrispAndInTheFannedStrip();
    void theTenStandsOnWholePixelStems_data();
    void theTenStandsOnWholePixelStems();
    void pipsAreFullSizedInsideTheFace_data();
    void pipsAreFullSizedInsideTheFace();
    void inksStandApartForEveryEye();
    void backsAreEvenAndCentred_data();
    void backsAreEvenAndCentred();
    void eachCourtIsItsOwnFigure_data();
    void eachCourtIsItsOwnFigure();

private:
    VectorCardLibrary m_lib;
};

void TestCardLooks::rankIsTallCrispAndInTheFannedStrip_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("mode");
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.0, 1.5, 2.0})
        for (int value = 0; value < 13; ++value)
            for (int mode : {Cards::kModeFace, Cards::kModeHighlight}) {
                const int card = value * 4 + (value % 4); // each suit in turn
                QTest::addRow("card %d mode %d ratio %.1f", card, mode, ratio) << card << mode << ratio;
            }
}

// The corner rank is 12 pixels high with its top and bottom on whole device pixels (a solid row
// of ink at each end, nothing faint beyond), mostly solid ink, and wholly left of the part the
// next card of a fan covers.
void TestCardLooks::rankIsTallCrispAndInTheFannedStrip()
{
    QFETCH(int, card);
    QFETCH(int, mode);
    QFETCH(qreal, ratio);
    const QImage img = face(m_lib, card, mode, ratio);
    const int in = int(std::ceil(2.2 * ratio));
    const QRgb paper = img.pixel(int(30 * ratio), int(4 * ratio));
    // The index column, left of the pips (which begin 14 pixels in).
    const QRect corner(in, in, int(std::ceil(13 * ratio)) - in, int(17 * ratio) - in);
    const QRgb ink = inkIn(img, corner);
    QVERIFY(coverage(ink, paper, qRgb(0, 0, 0)) > 0.3 || qRed(ink) > 150);

    const Rows faint = inkedRows(img, corner.left(), corner.right(), in, int(20 * ratio), paper, ink, 0.1);
    const Rows solid = inkedRows(img, corner.left(), corner.right(), in, int(20 * ratio), paper, ink, 0.9);
    QCOMPARE(solid.first, faint.first);
    QCOMPARE(solid.last, faint.last);
    const double height = (solid.last - solid.first + 1) / ratio;
    QCOMPARE(height, double(kRankHeight));

    int inked = 0, solidInk = 0;
    for (int y = solid.first; y <= solid.last; ++y) {
        for (int x = corner.left(); x <= corner.right(); ++x) {
            const double c = coverage(img.pixel(x, y), paper, ink);
            if (c > 0.1) {
                ++inked;
                solidInk += c >= 0.9;
            }
        }
        // Nothing of the rank between the index column and the pips: all of it shows on a
        // card fanned under the next.
        for (int x = corner.right() + 1; x < int(14 * ratio); ++x)
            QVERIFY2(coverage(img.pixel(x, y), paper, ink) < 0.02, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
    QVERIFY(corner.right() < kFanStep * ratio);
    QVERIFY2(solidInk >= 0.6 * inked, qPrintable(QStringLiteral("%1 of %2 solid").arg(solidInk).arg(inked)));
}

void TestCardLooks::theTenStandsOnWholePixelStems_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("stem");   // device pixels
    QTest::newRow("1") << 1.0 << 2;
    QTest::newRow("1.5") << 1.5 << 3;
    QTest::newRow("2") << 2.0 << 4;
}

// Across the middle of the "10" in the corner: the one's stem and both sides of the nought are
// runs of solid ink two logical pixels wide, with clean paper on either side.
void TestCardLooks::theTenStandsOnWholePixelStems()
{
    QFETCH(qreal, ratio);
    QFETCH(int, stem);
    const QImage img = face(m_lib, 9 * 4 + 0, Cards::kModeFace, ratio);
    const QRgb paper = img.pixel(int(30 * ratio), int(4 * ratio));
    const int y = int(9 * ratio);
    QList<int> runs;
    int run = 0;
    for (int x = int(std::ceil(1.5 * ratio)); x < int(16 * ratio); ++x) {
        const double c = coverage(img.pixel(x, y), paper, qRgb(0, 0, 0));
        QVERIFY2(c < 0.1 || c > 0.9, qPrintable(QStringLiteral("x %1: %2").arg(x).arg(c)));
        if (c > 0.9) {
            ++run;
        } else if (run) {
            runs << run;
            run = 0;
        }
    }
    QCOMPARE(runs, QList<int>({stem, stem, stem}));
}

void TestCardLooks::pipsAreFullSizedInsideTheFace_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.0, 1.5, 2.0})
        for (int value = 1; value <= 9; ++value)
            for (int suit = 0; suit < 4; ++suit)
                QTest::addRow("card %d ratio %.1f", value * 4 + suit, ratio) << value * 4 + suit << ratio;
}

// On the two to the ten, the first pip from the top is 16 pixels high, and every pip keeps clear of the rim and of the corner indices.
void TestCardLooks::pipsAreFullSizedInsideTheFace()
{
    QFETCH(int, card);
    QFETCH(qreal, ratio);
    const QImage img = face(m_lib, card, Cards::kModeFace, ratio);
    const QRgb paper = img.pixel(int(3 * ratio), int(40 * ratio));
    const QRgb ink = inkIn(img, QRect(int(3 * ratio), int(4 * ratio), int(10 * ratio), int(10 * ratio)));
    const int x0 = int(std::floor(13.5 * ratio));
    // The top pip's column: the middle one on the two and three, else the left one short of
    // where the middle column's pips begin.
    const int value = card / 4;
    const int c0 = value <= 2 ? int(27 * ratio) : x0, c1 = value <= 2 ? int(44 * ratio) : int(27.5 * ratio);
    // Its outline touches the top and the bottom of its box (a point or a curve there) and
    // nothing lies beyond: the box's edges are on device pixel boundaries.
    const Rows top = inkedRows(img, c0, c1, int(4 * ratio), img.height(), paper, ink, 0.02);
    QVERIFY(top.first >= 0);
    QCOMPARE(double(top.last - top.first + 1), kPipHeight * ratio);
    const Rows solid = inkedRows(img, c0, c1, int(4 * ratio), img.height(), paper, ink, 0.9);
    QVERIFY(solid.last - solid.first + 1 >= (kPipHeight - 2) * ratio);
    // Nothing of the pips within 4 pixels of the rim, nor in the index columns.
    for (int y = int(4 * ratio); y < img.height() - int(4 * ratio); ++y)
        for (int x = int(4 * ratio); x < img.width() - int(4 * ratio); ++x) {
            const bool index = x < 13 * ratio || x >= 58 * ratio;
            const bool nearRim = y < 8 * ratio || y >= 88 * ratio;
            if (index || !nearRim)
                continue;
            QVERIFY2(coverage(img.pixel(x, y), paper, ink) < 0.02, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
}

// Read from the rendered ranks: the red against white and against the held card's paper, and
// red against black as the two commonest kinds of colour blindness see them.
void TestCardLooks::inksStandApartForEveryEye()
{
    for (qreal ratio : {1.0, 2.0}) {
        const QRect corner(int(3 * ratio), int(3 * ratio), int(10 * ratio), int(12 * ratio));
        const QImage heart = face(m_lib, 1 * 4 + 1, Cards::kModeFace, ratio);
        const QImage heldHeart = face(m_lib, 1 * 4 + 1, Cards::kModeHighlight, ratio);
        const QImage spade = face(m_lib, 1 * 4 + 0, Cards::kModeFace, ratio);
        const QRgb red = inkIn(heart, corner), black = inkIn(spade, corner);
        const QRgb white = heart.pixel(heart.width() / 2, heart.height() / 2);
        const QRgb held = heldHeart.pixel(heart.width() / 2, heart.height() / 2);
        QCOMPARE(inkIn(heldHeart, corner), red);
        QVERIFY2(contrast(red, white) >= 5.0, qPrintable(QString::number(contrast(red, white))));
        QVERIFY2(contrast(red, held) >= 4.5, qPrintable(QString::number(contrast(red, held))));
        QVERIFY2(dichromatDelta(red, black, false) >= 75, qPrintable(QString::number(dichromatDelta(red, black, false))));
        QVERIFY2(dichromatDelta(red, black, true) >= 50, qPrintable(QString::number(dichromatDelta(red, black, true))));
        // The held paper is plainly not the plain paper.
        const int apart = std::abs(qRed(white) - qRed(held)) + std::abs(qGreen(white) - qGreen(held))
                          + std::abs(qBlue(white) - qBlue(held));
        QVERIFY2(apart > 60, qPrintable(QString::number(apart)));
    }
}

void TestCardLooks::backsAreEvenAndCentred_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

// The nested frames (60): from the edge of the field to the middle, rings and the gaps between
// them all the same whole number of device pixels. The dots (57), the frames and the stars (61)
// are the same turned left to right, pixel for pixel.
void TestCardLooks::backsAreEvenAndCentred()
{
    QFETCH(qreal, ratio);
    const QImage frames = face(m_lib, 60, Cards::kModeBack, ratio);
    const int y = frames.height() / 2 - int(9 * ratio); // above the diamond in the middle
    QList<int> runs;
    // From the white line round the field inwards.
    QRgb last = frames.pixel(int(7 * ratio), y);
    int run = 0;
    for (int x = int(7 * ratio); x < int(27 * ratio); ++x) {
        const QRgb px = frames.pixel(x, y);
        if (px == last) {
            ++run;
            continue;
        }
        runs << run;
        run = 1;
        last = px;
    }
    QVERIFY2(runs.size() >= 6, qPrintable(QString::number(runs.size())));
    runs.removeFirst(); // where the scan began: the white line's edge, or the gap after it
    for (int r : runs)
        QVERIFY2(r == int(2 * ratio), qPrintable(QStringLiteral("runs %1").arg([&] {
            QStringList t;
            for (int v : runs)
                t << QString::number(v);
            return t.join(QLatin1Char(' '));
        }())));
    // Within the field, clear of its rounded corners; the rasteriser's antialiasing of a
    // curve and of its mirror image may differ by a shade.
    for (int design : {57, 60, 61}) {
        const QImage back = face(m_lib, design, Cards::kModeBack, ratio);
        const int w = back.width();
        int worst = 0;
        for (int y = int(8 * ratio); y < back.height() - int(8 * ratio); ++y)
            for (int x = int(8 * ratio); x < w / 2; ++x) {
                const QRgb a = back.pixel(x, y), b = back.pixel(w - 1 - x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        QVERIFY2(worst <= 12, qPrintable(QStringLiteral("design %1: %2").arg(design).arg(worst)));
    }
}

void TestCardLooks::eachCourtIsItsOwnFigure_data()
{
    QTest::addColumn<int>("suit");
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.0, 1.5, 2.0})
        for (int suit = 0; suit < 4; ++suit)
            QTest::addRow("suit %d ratio %.1f", suit, ratio) << suit << ratio;
}

// Within the frame, each court of a suit differs from the other two over most of the picture,
// and by its outline alone (where there is figure and where paper) over a good part of it:
// the ranks differ by the figure, not by its colours only.
void TestCardLooks::eachCourtIsItsOwnFigure()
{
    QFETCH(int, suit);
    QFETCH(qreal, ratio);
    const QRect frame(int(std::ceil(15 * ratio)), int(std::ceil(12 * ratio)), int(41 * ratio), int(72 * ratio));
    std::array<QImage, 3> courts;
    for (int court = 0; court < 3; ++court)
        courts[std::size_t(court)] = face(m_lib, (10 + court) * 4 + suit, Cards::kModeFace, ratio);
    const QRgb paper = courts[0].pixel(int(3 * ratio), int(40 * ratio));
    auto apart = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
            int figure = 0, differing = 0, either = 0, onlyOne = 0;
            for (int y = frame.top(); y <= frame.bottom(); ++y)
                for (int x = frame.left(); x <= frame.right(); ++x) {
                    const QRgb p = courts[std::size_t(a)].pixel(x, y), q = courts[std::size_t(b)].pixel(x, y);
                    const bool inP = apart(p, paper) > 60, inQ = apart(q, paper) > 60;
                    either += inP || inQ;
                    onlyOne += inP != inQ;
                    if (!inP && !inQ)
                        continue;
                    ++figure;
                    differing += apart(p, q) > 96;
                }
            const QString pair = QStringLiteral("courts %1 and %2: %3 of the picture differs, %4 of the outline")
                                     .arg(a).arg(b).arg(double(differing) / figure).arg(double(onlyOne) / either);
            QVERIFY2(differing >= 0.7 * figure, qPrintable(pair));
            QVERIFY2(onlyOne >= 0.25 * either, qPrintable(pair));
        }
}

QTEST_MAIN(TestCardLooks)
#include "test_card_looks.moc"
