/*
 * Implements the tests' reset by handing it to Statics::ResetAll.
 */
#include "support/ResetStatics.h"

#include "Engine/Statics.h"

void resetStatics() { Statics::ResetAll(); }
