#pragma once

#include <string>

// The name of an error code in words, for the report that ends the program
// after an error nothing can recover from.
std::string errorName(int code);
