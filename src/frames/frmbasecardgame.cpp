/*
 * Clears the table at each paint, or does nothing without a surface.
 */
#include "frames/frmbasecardgame.h"

#include "frames/surface.h"

void FrmBaseCardGame::Form_Paint()
{
    if (Surface* s = surface())
        s->clear();
}
