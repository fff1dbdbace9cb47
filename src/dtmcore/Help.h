#pragma once

#include <string>

// Opens the help file at the topic of a function, whose id is given in decimal. A missing file is the viewer's affair.
void ShowHelpOfFunction(const std::wstring& functionId);
