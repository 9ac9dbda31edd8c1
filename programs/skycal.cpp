#include "programs/calcmain.h"

int main() { return sky::programs::calcStart(); }
