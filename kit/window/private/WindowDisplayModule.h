#pragma once
// The window display is built into a module of its own (libbe-window.so),
// which a program loads only when it opens windows: a program that draws in
// the terminal never maps SDL, cairo, Pango and the libraries they bring.
// The module takes the kit from the program that loads it (the program
// exports what the module uses), so both must come from the same build of
// the kit: the module says which one it is.
namespace BPrivate {

class DisplayHost;

}  // namespace BPrivate

extern "C" {

// The kit build the module was made with (TRELLWICK_KIT_BUILD).
__attribute__((visibility("default"))) extern const char trellwick_window_display_kit[];
// A new window display, not yet open.
__attribute__((visibility("default"))) BPrivate::DisplayHost* trellwick_make_window_display();
}
