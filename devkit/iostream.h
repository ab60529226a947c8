#pragma once
// The platform's programs include <iostream.h>, a header from before the C++
// library moved into namespace std, and use its names unqualified. This one
// includes the standard header and brings those names into the global
// namespace; nothing else.
#include <iostream>

using std::cerr;
using std::cin;
using std::clog;
using std::cout;

using std::ios;
using std::iostream;
using std::istream;
using std::ostream;
using std::streambuf;

using std::dec;
using std::endl;
using std::ends;
using std::flush;
using std::hex;
using std::oct;
using std::ws;
