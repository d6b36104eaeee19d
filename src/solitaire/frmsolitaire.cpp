#include "solitaire/frmsolitaire.h"

#include "frames/surface.h"

void FrmSolitaire::Form_Paint()
{
    if (Surface* s = surface())
        s->clear();
}
