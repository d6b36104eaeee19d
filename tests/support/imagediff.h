#pragma once
#include <QByteArray>
#include <QImage>

// The first device pixel where two pictures differ, for a failure message; "none" when they
// are the same.
inline QByteArray firstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QByteArray("device pixel (") + QByteArray::number(x) + ", " + QByteArray::number(y) + ")";
    return "none";
}
