#include "planner/planmenu.h"

#include "toolkit/services.h"

namespace sky::planner {

// For now the form is shown until a key is pressed.
void PLANMENU() { toolkit::WAITKEY(); }

}  // namespace sky::planner
