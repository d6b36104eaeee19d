// The yardstick for the whole-program figures: a bare Qt Widgets window of the selection
// window's size, painting its green background and nothing else.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {
class Bare : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 64, 0));
    }
};
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Bare w;
    w.setWindowTitle(QStringLiteral("Bare"));
    w.resize(600, 439);
    w.show();
    return QApplication::exec();
}
