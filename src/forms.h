#pragma once
#include "frames/games.h"
#include "frames/shell.h"

#include <QList>
#include <memory>

class FrmMain;
class FrmBaseCardGame;
class FrmPoker;
class FrmSolitaire;
class FrmOptions;
class FrmHowToPlay;
class FrmAbout;
class Form;
class Settings;

// Every window object of the program, each created once and kept for the whole run, the
// table of games and the options that announce their changes: the program's composition
// root, the one place that knows every window.
class Forms final : public Shell {
    struct Store;
    std::unique_ptr<Store> m_store; // first: the references below point into it

public:
    // More games besides Poker and Solitaire (a test's): one row each, in its own slot.
    explicit Forms(QList<Game> moreGames = {});
    ~Forms() override;
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    static Forms& instance();

    Settings& settings;
    FrmMain& main;
    FrmBaseCardGame& baseCardGame;
    FrmPoker& poker;
    FrmSolitaire& solitaire;
    FrmOptions& options;
    FrmHowToPlay& howToPlay;
    FrmAbout& about;
    const Games& games;

    // True while any window of the program is loaded.
    bool anyLoaded() const;

    FrmMain& selectionWindow() override;
    void openOptions(std::int16_t slot) override;
    void openHowToPlay(std::int16_t slot) override;
    void openAbout() override;

    // Every window object of the program: the selection window, the frame, every game's
    // window (from the table of games), the dialogs.
    QList<Form*> allForms() const;

private:
    void windowUnloaded();
};

FrmMain& frmMain();
FrmBaseCardGame& frmBaseCardGame();
FrmPoker& frmPoker();
FrmSolitaire& frmSolitaire();
FrmOptions& frmOptions();
FrmHowToPlay& frmHowToPlay();
FrmAbout& frmAbout();
