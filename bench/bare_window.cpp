// The yardstick for the whole-program figures: a bare Qt Widgets window with the selection
// window's menu bar (File and Help, with the same entries and submenus) over a client area of
// the same size, 600 x 439, painting its green background and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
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

void addGames(QMenu* menu)
{
    menu->addAction(QStringLiteral("&Poker"));
    menu->addAction(QStringLiteral("&Solitaire"));
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Bare"));
    w.setCentralWidget(new Bare);

    QMenu* file = w.menuBar()->addMenu(QStringLiteral("&File"));
    addGames(file->addMenu(QStringLiteral("&New Game ")));
    file->addAction(QStringLiteral("&Options ..."));
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    QMenu* help = w.menuBar()->addMenu(QStringLiteral("&Help"));
    addGames(help->addMenu(QStringLiteral("&How to Play")));
    help->addAction(QStringLiteral("&About"));

    w.resize(600, 439 + w.menuBar()->sizeHint().height());
    w.show();
    return QApplication::exec();
}
