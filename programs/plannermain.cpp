#include "programs/plannermain.h"

namespace sky::programs {
int plannerStart() { return 0; }
void PLANNERMAIN() {}
}  // namespace sky::programs
