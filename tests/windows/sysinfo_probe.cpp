// Runs the About box's system-information launcher once, with the real registry and the real
// program starter, and writes what it showed to the file named by its argument: one line
// "message<TAB>text<TAB>title" per message box, then "done".
#include "dialogs/sysinfo.h"
#include "scriptedboxes.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char* argv[])
{
    if (argc < 2)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedMessageBoxes boxes;
    StartSysInfo(nullptr);

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return 3;
    QTextStream out(&file);
    for (const auto& shown : boxes.shown)
        out << "message\t" << shown.text << '\t' << shown.title << '\n';
    out << "done\n";
    return 0;
}
