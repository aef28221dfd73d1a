// The one reader of SDL's event queue: key presses are counted here for KeyHitCount, and
// Flip pumps the queue too so that presses made while frames run are not lost.
#pragma once

void pumpEvents();
