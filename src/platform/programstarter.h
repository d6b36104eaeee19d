#pragma once
#include <QString>

// Starts a program from its path, with no shell in between and without waiting for it.
// Tests install a double that records what would have been started.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    /* true when the program was started */
    virtual bool start(const QString& program) = 0;
};

ProgramStarter& programStarter();
// Installs a replacement (tests); nullptr restores the real starter. Returns the one before.
ProgramStarter* setProgramStarter(ProgramStarter* starter);
// The platform's own starter: what programStarter() gives with no replacement installed.
ProgramStarter& realProgramStarter();

/* true for an existing ordinary file: not a folder, not hidden */
bool isOrdinaryFile(const QString& path);
