// The floor for an animated deal on a real screen: a bare Qt Widgets window of the Poker
// table's client size (581 x 389) that, at each Return, moves one card-sized rectangle
// (71 x 96) across it on the same 25 waits of 15 ms as a deal's flights, repainting only the
// places the rectangle leaves and takes. Whatever a Qt Widgets program on this screen must
// spend to present a moving card, this spends; bench/figures.py measures the two side by side.
#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {
constexpr int kFrames = 25;
constexpr int kIntervalMs = 15;
const QSize kClient(581, 389);
const QSize kCard(71, 96);
const QPoint kFrom(10, 10);
const QPoint kTo(400, 270);

class Floor : public QWidget {
public:
    Floor()
    {
        setWindowTitle(QStringLiteral("Floor"));
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(kClient);
        m_timer.setInterval(kIntervalMs);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &Floor::step);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
            QWidget::keyPressEvent(event);
            return;
        }
        if (m_timer.isActive())
            return;
        m_frame = 0;
        m_timer.start();
    }

    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        for (const QRect& r : event->region())
            p.fillRect(r, QColor(0, 64, 0));
        p.setPen(Qt::black);
        p.setBrush(QColor(0, 0, 160));
        p.drawRect(m_card.adjusted(0, 0, -1, -1));
    }

private:
    void step()
    {
        ++m_frame;
        const QPoint at = kFrom + (kTo - kFrom) * m_frame / kFrames;
        const QRect old = m_card;
        m_card = QRect(at, kCard);
        update(old);
        update(m_card);
        if (m_frame == kFrames)
            m_timer.stop();
    }

    QTimer m_timer;
    int m_frame = 0;
    QRect m_card{kFrom, kCard};
};
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Floor floor;
    floor.show();
    return QApplication::exec();
}
