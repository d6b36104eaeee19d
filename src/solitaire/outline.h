#pragma once
#include <QColor>
#include <QWidget>

// A rectangle outline: a one-pixel border around its own area, nothing filled, no input of its
// own. As a child of a drawing surface it stays above whatever is painted on the surface.
class Outline : public QWidget {
    Q_OBJECT
public:
    Outline(const QRect& geometry, const QColor& border, QWidget* parent);
    QColor borderColor() const { return m_border; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_border;
};
