#include <cstdio>

#include "flight/flyprogram.h"

int main(int argc, char** argv) { return sky::flight::skyflyMain(argc, argv); }
