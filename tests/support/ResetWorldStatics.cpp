#include "support/ResetStatics.h"

#include "Engine/WorldStatics.h"

// The world's tests link no interface, so the world's own statics are all there is.
void resetStatics() { WorldStatics::ResetAll(); }
