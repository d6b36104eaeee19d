#include "solitaire/outline.h"

#include <QPainter>
#include <QPen>

Outline::Outline(const QRect& geometry, const QColor& border, QWidget* parent)
    : QWidget(parent), m_border(border)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(false);
    setGeometry(geometry);
}

void Outline::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A one-pixel pen on the pixel centres: the outermost row and column of the widget, at any
    // device pixel ratio.
    p.setPen(QPen(m_border, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0));
}
