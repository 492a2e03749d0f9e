// A fault in the book source, reported as "file:line: message".
#pragma once

#include <string>

struct Diagnostic {
    int line;
    std::string message;
};
