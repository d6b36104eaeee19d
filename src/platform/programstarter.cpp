#include "platform/programstarter.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace {
class ProcessStarter final : public ProgramStarter {
public:
    bool start(const QString& program) override
    {
        if (program.isEmpty())
            return false;
        // The path is the program itself, never a command line for a shell.
        return QProcess::startDetached(program, QStringList());
    }
};

} // namespace

ProgramStarter& realProgramStarter()
{
    static ProcessStarter starter;
    return starter;
}

bool isOrdinaryFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isHidden();
}
