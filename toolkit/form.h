// Walking the fields of a form that is on the screen.
#pragma once

#include <string>
#include <vector>

namespace sky::toolkit {

struct FormField {
    int column;
    int row;
    int width;
};

struct FormResult {
    bool completed;
    std::vector<std::string> texts;  // fields 1..N at 0..N-1
};

// The help lines and the texts' case follow the running program's style.
FormResult FORMEDIT(const std::vector<FormField>& fields);

}  // namespace sky::toolkit
