#include "programs/plannermain.h"

int main() { return sky::programs::plannerStart(); }
