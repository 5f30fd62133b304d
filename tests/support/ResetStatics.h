#pragma once

// Puts every static of the layers this test program links back at its start value.
void resetStatics();
