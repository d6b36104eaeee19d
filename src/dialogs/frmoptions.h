#pragma once
#include "frames/form.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <cstdint>

class CardPlace;
class QCheckBox;
class QPushButton;
class QTabWidget;
class Label;
class Surface;

// The Options dialog: the card-back design every game draws and whether Poker animates dealt
// cards. Both live in the shared state and change the moment the user clicks. Modeless, one
// at a time; opening it again while it is open only sets its caption and tab.
class FrmOptions : public Form {
    Q_OBJECT
public:
    using Form::Form;

    // Loads the dialog if needed, sets the caption, selects the tab and shows it.
    void open(const QString& caption, int tab);
    // Opened for a game (slot 1 to 6): captioned "Options - " and its name, on its tab.
    void openFor(std::int16_t slot);

    // Event handlers.
    void tabOptions_Click();
    void chkAni_Click();
    void picBacks_MouseDown(QPointF pos);
    void picBacks_Paint();
    void cmdClose_Click();

    // The back design at a point of the picker, or 0 where the point chooses nothing (the
    // preview, right of the cards, outside the box).
    static std::int16_t backAt(int x, int y);

    // While loaded, else nullptr.
    QTabWidget* tabOptions() const;
    /* loaded: the General tab, the last one, after one tab for each game */
    int generalTab() const;
    QCheckBox* chkAni() const;
    Label* Label1() const;
    Surface* picBacks() const;
    QPushButton* cmdClose() const;

protected:
    QWidget* createControls() override;
    void releaseControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Ui {
        QWidget* window = nullptr;
        QTabWidget* tabOptions = nullptr;
        QCheckBox* chkAni = nullptr;
        Label* Label1 = nullptr;
        Surface* picBacks = nullptr;
        QPushButton* cmdClose = nullptr;
        QList<CardPlace*> designs; // 53 to 65, for the keyboard and screen readers
        CardPlace* preview = nullptr;
    };
    // The designs' checked state, Tab stop and the preview's name, after the choice.
    void describeDesigns();
    Ui ui;
};
