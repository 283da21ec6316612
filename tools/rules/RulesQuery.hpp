#pragma once

#include <string>

// One query of the rules tool, answered on one line (no newline). Malformed queries answer
// "error: " and a reason.
std::string answerQuery(const std::string& line);
