// X-Plane flight plans (1100 and 3) of any content (fuzz/simplanfuzz.h).
#include "simplanfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sky;
    return fuzz::readAndWrite(data, size, util::readSimPlan, [](const util::Route& r) { return util::fmsText(r, {}, 0); });
}
