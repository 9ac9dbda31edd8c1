// The drawing and input services with any arguments: a run of operations
// with coordinates, colours and texts taken from the input, and typed keys
// for the line, field and menu inputs. Nothing may write outside the grid
// or overflow, whatever the numbers.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scripted.h"
#include "programs/state.h"
#include "toolkit/errors.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/numtext.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/stripblk.h"
#include "toolkit/window.h"

using namespace sky;
using namespace sky::toolkit;
namespace script = sky::platform::script;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    auto near = [&] { return in.ConsumeIntegralInRange<int>(-100, 200); };
    auto any = [&] { return in.ConsumeIntegral<int>(); };
    auto text = [&] { return in.ConsumeRandomLengthString(300); };
    auto keys = [&] {
        script::type(text());
        script::push(script::ch('\r'));
    };
    programs::resetState();  // each input from a new program's state
    script::reset();
    resetScreen();
    try {
        while (in.remaining_bytes() > 0) {
            switch (in.ConsumeIntegralInRange(0, 17)) {
                case 0: {
                    const int t = near(), l = near(), b = near(), r = near(), style = near(), fg = near(),
                              bg = near(), titleFg = near();
                    const bool grow = in.ConsumeBool(), shadow = in.ConsumeBool();
                    const auto shadowAttr = in.ConsumeIntegral<uint8_t>();
                    WINDOW({.box = {t, l, b, r},
                            .style = static_cast<Frame>(style),
                            .fg = fg,
                            .bg = bg,
                            .grow = grow,
                            .shadow = shadow,
                            .shadowAttr = shadowAttr,
                            .titleFg = titleFg,
                            .title = text()});
                    break;
                }
                case 1: {
                    const int t = any(), l = any(), b = any(), r = any();
                    BOXFRAME({t, l, b, r}, near());
                    break;
                }
                case 2: {
                    const int row = any();
                    CENTERLINE(row, text());
                    break;
                }
                case 3: {
                    const std::string s = text();
                    const int row = any(), col = any();
                    PRINTAT(row, col, s, static_cast<uint8_t>(near()));
                    break;
                }
                case 4: {
                    const int t = any(), l = any(), b = any(), r = any();
                    PAINTAT({t, l, b, r}, static_cast<uint8_t>(near()));
                    break;
                }
                case 5: {
                    ScreenBuffer saved;
                    const int t = any(), l = any(), b = any(), r = any();
                    SAVESCREEN(saved, {t, l, b, r});
                    const int t2 = any(), l2 = any(), b2 = any(), r2 = any();
                    RESTSCREEN(saved, {t2, l2, b2, r2});
                    break;
                }
                case 6: {
                    const int top = any(), bottom = any();
                    scrollRegion(top, bottom);
                    break;
                }
                case 7: {
                    const int row = any(), col = any();
                    moveCursor(row, col);
                    PRINT(text());
                    printLine(text());
                    break;
                }
                case 8: {
                    const int fg = any(), bg = any();
                    setColour(fg, bg);
                    break;
                }
                case 9: {
                    const std::string s = text(), delimiter = text();
                    WORDAT(s, delimiter, any());
                    WORDAT(s, static_cast<char>(near()), any());
                    TRIMBLK(s, any());
                    STRIPBLK(s);
                    BARPRINT(s);
                    break;
                }
                case 10: {
                    const std::string tmpl = text();
                    std::vector<TemplateValue> values;
                    for (int i = in.ConsumeIntegralInRange(0, 5); i > 0; --i) {
                        if (in.ConsumeBool())
                            values.emplace_back(in.ConsumeFloatingPoint<double>());
                        else
                            values.emplace_back(text());
                    }
                    try {
                        FormatTemplate(tmpl, values);
                    } catch (const RunError&) {
                    }
                    break;
                }
                case 11: {
                    NumValue(text());
                    const double d = in.ConsumeFloatingPoint<double>();
                    NumText(d);
                    try {
                        round16(d);
                    } catch (const RunError&) {
                    }
                    break;
                }
                case 12: {
                    const int h = any(), m = any(), s = any();
                    CLOCKTEXT(h, m, s);
                    const int row = any(), col = any();
                    textAt(row, col, near());
                    break;
                }
                case 13: {
                    keys();
                    const int row = any(), col = any();
                    moveCursor(row, col);
                    LINEIN();
                    break;
                }
                case 14: {
                    keys();
                    const int row = any(), col = any();
                    moveCursor(row, col);
                    const std::string field = text();
                    FIELDIN(field, near());
                    break;
                }
                case 15: {
                    keys();
                    inputText(text());
                    break;
                }
                case 16: {
                    // Whatever is typed first, a number ends the prompts.
                    keys();
                    script::type("1\r1\r");
                    inputReal(text());
                    inputInt(text());
                    break;
                }
                case 17: {
                    std::vector<std::string> items;
                    for (int i = in.ConsumeIntegralInRange(0, 8); i > 0; --i) items.push_back(text());
                    const std::string title = text();
                    keys();
                    const int row = near(), col = near(), perRow = near();
                    MENUBAR(items, {.row = row,
                                    .column = col,
                                    .perRow = perRow,
                                    .title = title,
                                    .normalAttr = 7,
                                    .highlightAttr = 0x70,
                                    .titleAttr = 7});
                    break;
                }
            }
        }
    } catch (const script::OutOfKeys&) {
    } catch (const RunError&) {
    }
    return 0;
}
