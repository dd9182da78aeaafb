#pragma once
// The tables of the generated layout headers: a layout's widgets with a tag or a name.
#include <cstddef>

namespace layout {

struct Widget {
    int tag;           // -1: none
    const char* name;  // "": none
};

struct File {
    const char* path;  // under assets/
    const Widget* widgets;
    std::size_t count;
};

}  // namespace layout
