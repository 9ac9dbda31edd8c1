#include "programs/calcmain.h"

namespace sky::programs {
int calcStart() { return 0; }
void CALCMAIN() {}
}  // namespace sky::programs
