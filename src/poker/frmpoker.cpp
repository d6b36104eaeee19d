#include "poker/frmpoker.h"

#include "frames/surface.h"

void FrmPoker::Form_Paint()
{
    if (Surface* s = surface())
        s->clear();
}
